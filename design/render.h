// Drawing the objects of the design in their own colours.
#pragma once

void DrawBox(int slot);
void DrawSay(int slot);
void DrawGet(int slot);
void DrawObject(int slot);
void RedrawDesign();
