#pragma once
// What assistive technologies (a screen reader, through AT-SPI) see of the skinned child windows:
// a skin button is a push button whose press action clicks it, the menu button a menu button
// whose press opens its menu, a part preview a graphic and a text line static text named by the
// text it shows (its accessible name, what the line is, becomes the description). The names are
// the widgets' accessible names, which whoever lays the children out sets. A plain widget that is
// a window of its own (the skinned main window) is a window.
// Installs the interfaces for the skinned children; once per process, before they are shown.
void InstallSkinAccessibility();
