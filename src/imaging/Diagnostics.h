#pragma once
// Boxes shown for internal inconsistencies ("value = %d", caption "Display"), owned by the main
// window; the program goes on after them.

void ShowValue(int n);
void ShowValues(int a, int b);
