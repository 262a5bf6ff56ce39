/*
 * Declares the credits entry point, which takes and returns nothing.
 */
#pragma once
void showCredits();
