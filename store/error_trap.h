#pragma once
// Records a failed operation in lastError; numbers up to 51 are fatal and
// throw InternalError.
void errorTrap(int number);
