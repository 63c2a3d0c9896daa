#pragma once
// After code that used the upper halves of the wide vector registers and
// left them in use (the text and image routines of the GUI libraries do),
// every instruction of the older vector encoding that our compiled code
// and formulas use pays for merging them: arithmetic runs three times
// slower until the state is cleared. A long computation clears it first.

// Marks the upper halves unused (vzeroupper) on processors that have them;
// does nothing elsewhere. Cheap enough to call before every long loop.
void ClearUpperVectorState();
