#pragma once
// What the two canvas dialogs (new canvas, canvas settings) share: the interval rule with its
// message, the renewal rule with its message, and the swatch's buttons (the colour dialog and the
// background picture).
class MTemplateDialog;
struct SwatchMemory;

inline constexpr const char* kIntervalMessage = "更新時間間隔は 0～1440 までの値にして下さい。";
inline constexpr const char* kRenewalMessage = "半減期は 0～365 までの値にして下さい。";
// The edit of the renewal's half-life in days, in both dialogs.
inline constexpr int kRenewalEdit = 1020;

// Minutes between updates: 0 (once a day) to 1440.
bool IntervalInRange(int interval);
// The renewal's half-life: 0 (no renewal) to the longest the canvas keeps.
bool RenewalInRange(int days);
// Control 1003 opens the colour dialog, 1005 the background picture; the dialog repaints when
// its swatch changed.
void SwatchControl(MTemplateDialog& dialog, SwatchMemory& memory, int number);
