#pragma once
// The physical resolution of the primary screen, for a grid layout whose dpi setting asks for
// the screen's own: int(width px / physical width mm × 25.4); the logical dpi when the screen
// reports no physical size; 96 without a screen.

int screenPhysicalDpi();
