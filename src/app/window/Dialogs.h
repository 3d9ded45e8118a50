#pragma once
// The program's five modal dialogs, each owned by the main window and opened by one of its
// commands. They change the settings record in memory (and the canvas, the window); the settings
// reach their file when the program closes. The classes are public so that tests can drive them.
#include "app/window/MTemplateDialog.h"

class MMainWindow;
struct SwatchMemory;

// 101 "キャンバスの新規作成": size, background and interval of a new canvas.
class NewCanvasDialog : public MTemplateDialog {
public:
    explicit NewCanvasDialog(MMainWindow& window);

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    MMainWindow& window_;
    SwatchMemory& memory_;
};

// 102 "設定": background and interval of the current canvas.
class CanvasSettingsDialog : public MTemplateDialog {
public:
    explicit CanvasSettingsDialog(MMainWindow& window);

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    MMainWindow& window_;
    SwatchMemory& memory_;
};

// 112 "アプリケーションの設定": preview background, transparent previews, file associations.
class AppSettingsDialog : public MTemplateDialog {
public:
    explicit AppSettingsDialog(MMainWindow& window);

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    MMainWindow& window_;
    SwatchMemory& memory_;
};

// 127 "透過ウインドウの設定": follow the skin, see-through with an opacity, or opaque.
class TransparencyDialog : public MTemplateDialog {
public:
    explicit TransparencyDialog(MMainWindow& window);

protected:
    void OnOk() override;

private:
    MMainWindow& window_;
};

// 110 "バージョン情報".
class VersionDialog : public MTemplateDialog {
public:
    explicit VersionDialog(MMainWindow& window);
};

void RunNewCanvasDialog(MMainWindow& window);
void RunCanvasSettingsDialog(MMainWindow& window);
void RunAppSettingsDialog(MMainWindow& window);
void RunTransparencyDialog(MMainWindow& window);
void RunVersionDialog(MMainWindow& window);
