/*
 * Declares the credits page, which stays until a key is pressed.
 */
#pragma once
void showCredits();
