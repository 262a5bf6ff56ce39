#pragma once
// The main menu; returns only by an exception (the program's end).
void mainMenu();
