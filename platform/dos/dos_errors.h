#pragma once
// The DOS error number of a host errno; `missing` is what ENOENT means at
// that step (53 for a file, 76 for a directory).
int dosErrorOf(int hostErrno, int missing);
