// Moving, copying, deleting and centring the object under the design cursor.
#pragma once

void MoveObject();    // Alt-M
void CopyObject();    // Alt-R
void DeleteObject();  // Alt-D
void CentreObject();  // Alt-C
