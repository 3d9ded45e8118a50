#pragma once
// Helpers of the window-layer tests: one QApplication on Qt's offscreen platform, solid skin
// pictures written as BMP files, mouse events sent straight to a widget, and pixel reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "imaging/BmpFile.h"
#include "imaging/MImage.h"

// The application lives from the start of the test run to its end, so that Qt's own objects are
// gone before the process's exit handlers run.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "sylvoseer-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest owns the environment it is given.
inline ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

inline void QtTestApp()
{
    ASSERT_NE(QApplication::instance(), nullptr);
}

// A w x h picture of one colour (0x00BBGGRR).
inline MImage SolidImage(int w, int h, std::uint32_t colour)
{
    MImage image;
    image.SetSizeFilled(w, h, 0);
    image.FillBmpHeaders();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixels.data.get() + image.PixelOffset(x, y);
            p[0] = static_cast<std::uint8_t>(colour >> 16);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour);
        }
    }
    return image;
}

inline void SetPixel(MImage& image, int x, int y, std::uint32_t colour)
{
    std::uint8_t* p = image.pixels.data.get() + image.PixelOffset(x, y);
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

inline void WriteSolidBmp(const std::filesystem::path& path, int w, int h, std::uint32_t colour)
{
    WriteBmp(nullptr, path.string(), SolidImage(w, h, colour));
}

// The colour of a surface pixel as 0x00BBGGRR.
inline std::uint32_t ColourAt(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(rgb)) | static_cast<std::uint32_t>(qGreen(rgb)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgb)) << 16;
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void SendLeave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

// Colours of the test skin's pictures (0x00BBGGRR).
inline constexpr std::uint32_t kNormalColour = 0x0000C0;
inline constexpr std::uint32_t kOverColour = 0x00C000;
inline constexpr std::uint32_t kDownColour = 0xC00000;
inline constexpr std::uint32_t kBackColour = 0x406080;
inline constexpr std::uint32_t kFrameColour = 0x204060;
inline constexpr std::uint32_t kMagenta = 0xFF00FF;

// A skin of version 1 on a 200 x 150 face: buttons 16 x 16 or 40 x 20, previews 100 x 80 and
// 80 x 80, text displays 120 x 20 and 60 x 20. `layer` is appended after the file-name group.
inline std::string TestSkinText(const std::string& layer =
                                    "LAYER_TYPE=0\nBG_COLOR_R=0\n"
                                    "BG_COLOR_G=0\nBG_COLOR_B=0\n"
                                    "LAYER_ALPHA=255\n")
{
    return "VERSION=1\n"
           "CLOSE_L=180\nCLOSE_T=2\nCLOSE_W=16\nCLOSE_H=16\n"
           "MINIMIZE_L=160\nMINIMIZE_T=2\nMINIMIZE_W=16\nMINIMIZE_H=16\n"
           "PLANT_TREE_L=10\nPLANT_TREE_T=120\nPLANT_TREE_W=40\nPLANT_TREE_H=20\n"
           "MENU0_L=60\nMENU0_T=120\nMENU0_W=40\nMENU0_H=20\n"
           "HANA_IMG_DISP_L=5\nHANA_IMG_DISP_T=10\nHANA_IMG_DISP_W=100\nHANA_IMG_DISP_H=80\n"
           "HAPPA_IMG_DISP_L=110\nHAPPA_IMG_DISP_T=20\nHAPPA_IMG_DISP_W=80\nHAPPA_IMG_DISP_H=80\n"
           "KI_NAME_L=5\nKI_NAME_T=95\nKI_NAME_W=120\nKI_NAME_H=20\n"
           "KI_NAME_FONT_SIZE=12\nKI_NAME_X=4\nKI_NAME_Y=2\n"
           "COLOR_R=255\nCOLOR_G=255\nCOLOR_B=255\n"
           "KI_FILE_NAME_L=130\nKI_FILE_NAME_T=100\nKI_FILE_NAME_W=60\nKI_FILE_NAME_H=20\n"
           "KI_FILE_NAME_FONT_SIZE=10\nKI_FILE_NAME_X=1\nKI_FILE_NAME_Y=1\n"
           "COLOR_R=0\nCOLOR_G=0\nCOLOR_B=0\n" +
           layer;
}

// Writes "skin.txt" and the 17 pictures of a skin into `folder` (made when missing). The face
// has a magenta 10 x 10 square at its top-left corner.
inline void WriteTestSkin(const std::filesystem::path& folder, const std::string& text,
                          std::uint32_t back = kBackColour)
{
    std::filesystem::create_directories(folder);
    {
        std::FILE* file = std::fopen((folder / "skin.txt").string().c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    MImage face = SolidImage(200, 150, back);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            SetPixel(face, x, y, kMagenta);
        }
    }
    WriteBmp(nullptr, (folder / "back.bmp").string(), face);
    for (const char* button : {"close", "mini", "plant", "menu0"}) {
        const std::string b(button);
        WriteSolidBmp(folder / (b + "_n.bmp"), 16, 16, kNormalColour);
        WriteSolidBmp(folder / (b + "_o.bmp"), 16, 16, kOverColour);
        WriteSolidBmp(folder / (b + "_d.bmp"), 16, 16, kDownColour);
    }
    WriteSolidBmp(folder / "hana_img_disp.bmp", 100, 80, kFrameColour);
    WriteSolidBmp(folder / "happa_img_disp.bmp", 80, 80, kFrameColour);
    WriteSolidBmp(folder / "ki_name_disp.bmp", 120, 20, 0x101010);
    WriteSolidBmp(folder / "ki_file_name_disp.bmp", 60, 20, 0xE0E0E0);
}
