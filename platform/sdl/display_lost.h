#pragma once
// When the X server goes away, Xlib ends the process itself; changed
// pictures are rescued before it does.
void rescueWhenDisplayIsLost();
