#pragma once
// Renaming that never replaces whatever already has the new name.

// Renames `from` in fromFolder to `to` in toFolder; -1 with errno EEXIST
// when something has that name, as it had at no moment been replaced.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to);
