#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/Renewal.h"
#include "canvas/RenewalField.h"
#include "imaging/ChangedRows.h"
#include "support/TestPlatform.h"

namespace {

std::string FileBytes(const MCanvas& canvas)
{
    std::FILE* file = std::tmpfile();
    WriteCanvas(nullptr, canvas, file);
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

std::unique_ptr<MCanvas> Reloaded(const std::string& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    auto canvas = std::make_unique<MCanvas>();
    EXPECT_EQ(Load_QOB(nullptr, *canvas, file), 0);
    std::fclose(file);
    return canvas;
}

// A canvas without trees: every plane byte that changes in a tick comes from the renewal.
std::unique_ptr<MCanvas> PaintedCanvas(std::int32_t interval, std::int32_t halfLife)
{
    auto canvas = std::make_unique<MCanvas>();
    canvas->CreateCanvas(nullptr, 7, 5, 0x00405060, 0, MImage(), interval);
    canvas->renewal.SetHalfLife(halfLife);
    // Paint of every strength, keeping tree + mask within 255 as drawing does.
    for (std::int32_t i = 0; i < canvas->coverMask.length; ++i) {
        const auto paint = static_cast<std::uint8_t>(i * 37 % 256);
        canvas->coverMask.begin()[i] = static_cast<std::uint8_t>(255 - paint);
        const std::int32_t row = i / 7;
        const std::int32_t column = i % 7;
        for (int channel = 0; channel < 3; ++channel) {
            canvas->treeLayer.pixels.begin()[canvas->treeLayer.PixelOffset(column, row) + channel] =
                static_cast<std::uint8_t>(paint * (channel + 1) / 3);
        }
    }
    return canvas;
}

LocalTime Day(std::uint16_t day, std::uint16_t hour)
{
    return LocalTime{2026, 3, 0, day, hour, 30, 0, 0};
}

std::string Planes(const MCanvas& canvas)
{
    return std::string(canvas.treeLayer.pixels.begin(), canvas.treeLayer.pixels.end()) +
           std::string(canvas.coverMask.begin(), canvas.coverMask.end());
}

}  // namespace

TEST(RenewalField, HalfLifeIsTheTagThenLittleEndianDaysThenZeros)
{
    RenewalField field;
    EXPECT_EQ(field.HalfLife(), 0);
    field.SetHalfLife(300);
    EXPECT_EQ(std::string(field.bytes.begin(), field.bytes.begin() + 8),
              std::string("RNWL\x2c\x01\x00\x00", 8));
    EXPECT_EQ(field.HalfLife(), 300);
    for (std::size_t i = 8; i < field.bytes.size(); ++i) {
        EXPECT_EQ(field.bytes[i], 0) << i;
    }
    field.SetHalfLife(0);
    EXPECT_EQ(field.bytes, RenewalField().bytes);
    field.SetHalfLife(100000);
    EXPECT_EQ(field.HalfLife(), RenewalField::kLongestHalfLife);
}

struct ForeignField {
    const char* what;
    std::size_t at;
    std::uint8_t value;
};

class RenewalForeignContent : public ::testing::TestWithParam<ForeignField> {};

// Any content but the exact setting means no renewal.
TEST_P(RenewalForeignContent, MeansOff)
{
    RenewalField field;
    field.SetHalfLife(14);
    field.bytes[GetParam().at] = GetParam().value;
    EXPECT_EQ(field.HalfLife(), 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Fields, RenewalForeignContent,
                         ::testing::Values(ForeignField{"another tag", 0, 'X'},
                                           ForeignField{"zero days", 4, 0},
                                           ForeignField{"negative days", 7, 0x80},
                                           ForeignField{"beyond the longest", 5, 0x10},
                                           ForeignField{"a byte after the days", 8, 1},
                                           ForeignField{"the last byte", 99, 0xFF}),
                         [](const ::testing::TestParamInfo<ForeignField>& param) {
                             std::string name = param.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class RenewalFile : public TestPlatform {};

TEST_F(RenewalFile, HalfLifeRoundTripsThroughTheCanvasFile)
{
    const auto canvas = PaintedCanvas(30, 21);
    const std::string bytes = FileBytes(*canvas);
    const auto loaded = Reloaded(bytes);
    EXPECT_EQ(loaded->renewal.HalfLife(), 21);
    EXPECT_EQ(FileBytes(*loaded), bytes);
}

TEST_F(RenewalFile, ZeroBytesMeanOffAndForeignBytesComeBackUnchanged)
{
    const auto canvas = PaintedCanvas(30, 0);
    const std::string zeros = FileBytes(*canvas);
    EXPECT_EQ(Reloaded(zeros)->renewal.HalfLife(), 0);

    // The reserved bytes sit just before the image flag and the PNG stream.
    const std::size_t pngAt = zeros.find("\x89PNG");
    ASSERT_NE(pngAt, std::string::npos);
    const std::size_t reservedAt = pngAt - 1 - RenewalField::kBytes;
    std::string foreign = zeros;
    for (std::size_t i = 0; i < RenewalField::kBytes; ++i) {
        foreign[reservedAt + i] = static_cast<char>(i * 11 + 3);
    }
    const auto loaded = Reloaded(foreign);
    EXPECT_EQ(loaded->renewal.HalfLife(), 0);
    EXPECT_EQ(FileBytes(*loaded), foreign);
}

class FadeOneDayTest : public TestPlatform {};

TEST_F(FadeOneDayTest, MovesEveryByteTowardTheBackgroundByTheHalfLifesShare)
{
    for (const std::int32_t days : {1, 7, 21, 365}) {
        const auto canvas = PaintedCanvas(30, days);
        const auto before = PaintedCanvas(30, days);
        ChangedRows changed;
        changed.Reset(canvas->treeLayer.height);
        FadeOneDay(canvas->treeLayer, canvas->coverMask, days, &changed);
        EXPECT_TRUE(changed.AnyIn(0, 1) && changed.AnyIn(4, 5));
        const double kept = std::exp2(-1.0 / days);
        for (std::int32_t i = 0; i < canvas->coverMask.length; ++i) {
            const int paint = 255 - before->coverMask.begin()[i];
            const int left = 255 - canvas->coverMask.begin()[i];
            EXPECT_LE(left, paint * kept + 1e-9) << days << " days, pixel " << i;
            EXPECT_GT(left, paint * kept - 1.0) << days << " days, pixel " << i;
            EXPECT_TRUE(paint == 0 || left < paint) << "faint paint fades too";
        }
        for (std::int32_t row = 0; row < 5; ++row) {
            for (std::int32_t column = 0; column < 7; ++column) {
                const std::size_t at = canvas->treeLayer.PixelOffset(column, row);
                const int mask = canvas->coverMask.begin()[row * 7 + column];
                for (int channel = 0; channel < 3; ++channel) {
                    const int old = before->treeLayer.pixels.begin()[at + channel];
                    const int now = canvas->treeLayer.pixels.begin()[at + channel];
                    EXPECT_LE(now, old * kept + 1e-9);
                    EXPECT_GT(now, old * kept - 1.0);
                    EXPECT_LE(now + mask, 255) << "composing never runs over";
                }
            }
        }
    }
    // A half-life of one day halves full paint.
    const auto canvas = PaintedCanvas(30, 1);
    canvas->coverMask.begin()[0] = 0;
    FadeOneDay(canvas->treeLayer, canvas->coverMask, 1, nullptr);
    EXPECT_EQ(canvas->coverMask.begin()[0], 255 - 127);
}

class RenewalTick : public TestPlatform {
protected:
    // One growth tick of a canvas at local time `now`; whether its planes changed.
    bool TickChanges(MCanvas& canvas, const LocalTime& now)
    {
        const std::string before = Planes(canvas);
        GrowthTickOptions options;
        options.seed = 1;
        options.now = now;
        GrowthTick(nullptr, canvas, "", 200, options);
        return Planes(canvas) != before;
    }
};

TEST_F(RenewalTick, AnIntervalCanvasFadesAtTheFirstUpdateOfEachNewDay)
{
    const auto canvas = PaintedCanvas(30, 7);
    canvas->lastDailyUpdate = Day(10, 9);
    EXPECT_FALSE(TickChanges(*canvas, Day(10, 23)));
    const auto faded = PaintedCanvas(30, 7);
    FadeOneDay(faded->treeLayer, faded->coverMask, 7, nullptr);
    EXPECT_TRUE(TickChanges(*canvas, Day(11, 0)));
    EXPECT_EQ(Planes(*canvas), Planes(*faded)) << "exactly one day's fade";
    EXPECT_EQ(canvas->lastDailyUpdate.day, 11);
    EXPECT_FALSE(TickChanges(*canvas, Day(11, 1)));
    EXPECT_FALSE(TickChanges(*canvas, Day(11, 23)));
    EXPECT_TRUE(TickChanges(*canvas, Day(14, 8))) << "days without growth are not made up";
    EXPECT_FALSE(TickChanges(*canvas, Day(14, 9)));
}

TEST_F(RenewalTick, ADailyCanvasFadesAtEveryUpdateAndKeepsItsSchedule)
{
    const auto canvas = PaintedCanvas(0, 7);
    canvas->lastDailyUpdate = Day(10, 9);
    EXPECT_TRUE(TickChanges(*canvas, Day(10, 9)));
    EXPECT_TRUE(TickChanges(*canvas, Day(10, 9)));
    EXPECT_EQ(canvas->lastDailyUpdate.day, 10);
}

TEST_F(RenewalTick, WithoutRenewalNothingFades)
{
    const auto canvas = PaintedCanvas(30, 0);
    canvas->lastDailyUpdate = Day(10, 9);
    platform.localTime = Day(20, 9);
    GrowthTickOptions options;
    options.seed = 1;
    const std::string before = Planes(*canvas);
    GrowthTick(nullptr, *canvas, "", 200, options);
    EXPECT_EQ(Planes(*canvas), before);
    EXPECT_EQ(canvas->lastDailyUpdate.day, 10);
}

TEST_F(RenewalTick, TheClockGivesTheDayWhenTheTickIsNotTold)
{
    const auto canvas = PaintedCanvas(30, 7);
    canvas->lastDailyUpdate = Day(10, 9);
    platform.localTime = Day(11, 9);
    GrowthTickOptions options;
    options.seed = 1;
    const std::string before = Planes(*canvas);
    GrowthTick(nullptr, *canvas, "", 200, options);
    EXPECT_NE(Planes(*canvas), before);
    EXPECT_EQ(canvas->lastDailyUpdate.day, 11);
}
