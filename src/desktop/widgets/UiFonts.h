#pragma once
// The face names the interface asks for, and their substitution by a Japanese face that is
// installed (IPAGothic from fonts-ipafont-gothic) so that kana and kanji render.

// The face of the text displays.
inline constexpr const char* kUiFontFace = "MS UI Gothic";
// The face of the dialogs ("ＭＳ Ｐゴシック").
inline constexpr const char* kDialogFontFace = "ＭＳ Ｐゴシック";

// Maps both faces to IPAGothic (then IPAPGothic, then any sans-serif face with the glyphs).
void InstallFontSubstitutions();
