#pragma once
// The prompt band (1, 304) to (798, 432) across both panels.
void openPromptBand();
void closePromptBand();
