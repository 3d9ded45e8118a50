/*
 * Tests the daily renewal that fades paint on a canvas: the settings block RenewalField keeps in
 * the canvas file, the day count from DayNumber, the per-day fade tables from PaintAfterDay, how
 * FadeOneDay applies one table to the tree colour and cover-mask planes, and when GrowthTick runs
 * a fade. The settings are 8-byte records, each a four-letter tag and a little-endian 32-bit
 * value, written in a fixed order and followed by zeros; every deviation checked here makes all
 * settings read as off. Canvases from PaintedCanvas hold no trees, so any change to their planes
 * during a tick comes from the fade. Files go through temporary streams so their bytes can be
 * compared whole.
 */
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

// Writes the canvas into an anonymous temporary file and returns its bytes; ftell right after
// writing gives the size, so the buffer is sized before rewinding, and the resize drops anything
// fread did not deliver.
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

// Inverse of FileBytes: loads the bytes with Load_QOB and records a non-fatal failure when it does
// not return 0, so the caller still gets a canvas to inspect.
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
    // A 7 by 5 canvas with `interval` as the last argument; the tests pass 30, or 0 for the
    // once-a-day schedule.
    canvas->CreateCanvas(nullptr, 7, 5, 0x00405060, 0, MImage(), interval);
    canvas->renewal.SetHalfLife(halfLife);
    // Paint of every strength, keeping tree + mask within 255 as drawing does (both planes are
    // stored bottom row first).
    for (std::int32_t i = 0; i < canvas->coverMask.length; ++i) {
        // Multiplying by 37 modulo 256 spreads the strengths over the range: i = 1 gives 37, i = 7
        // gives 3, i = 34 gives 234.
        const auto paint = static_cast<std::uint8_t>(i * 37 % 256);
        canvas->coverMask.begin()[i] = static_cast<std::uint8_t>(255 - paint);
        // Mask byte i sits bottom row first, so PixelOffset gets row 4 - i / 7: i = 0 is column 0
        // of row 4 and i = 34 is column 6 of row 0.
        const std::int32_t row = 4 - i / 7;
        const std::int32_t column = i % 7;
        // The channels get a third, two thirds and all of the paint: paint 37 gives 12, 24 and 37,
        // so no channel exceeds the paint and channel plus mask is at most 255.
        for (int channel = 0; channel < 3; ++channel) {
            canvas->treeLayer.pixels.begin()[canvas->treeLayer.PixelOffset(column, row) + channel] =
                static_cast<std::uint8_t>(paint * (channel + 1) / 3);
        }
    }
    return canvas;
}

// Only day and hour vary; the minute is 30 and the other fields are fixed, with 0 in the third
// field.
LocalTime Day(std::uint16_t day, std::uint16_t hour)
{
    return LocalTime{2026, 3, 0, day, hour, 30, 0, 0};
}

// Tree pixels followed by the cover mask, so one comparison shows whether a tick touched either
// plane.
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
    // 300 is 0x012C, so the four bytes after the tag are 0x2C, 0x01, 0, 0.
    field.SetHalfLife(300);
    EXPECT_EQ(std::string(field.bytes.begin(), field.bytes.begin() + 8),
              std::string("RNWL\x2c\x01\x00\x00", 8));
    EXPECT_EQ(field.HalfLife(), 300);
    for (std::size_t i = 8; i < field.bytes.size(); ++i) {
        EXPECT_EQ(field.bytes[i], 0) << i;
    }
    // A half-life of 0 removes the record, leaving the same bytes as a fresh field.
    field.SetHalfLife(0);
    EXPECT_EQ(field.bytes, RenewalField().bytes);
    // Values above kLongestHalfLife are stored as that limit.
    field.SetHalfLife(100000);
    EXPECT_EQ(field.HalfLife(), RenewalField::kLongestHalfLife);
}

TEST(RenewalField, SettingsAreRecordsInAFixedOrderAndEachSetterKeepsTheOthers)
{
    RenewalField field;
    EXPECT_FALSE(field.Tended());
    EXPECT_EQ(field.Zoom(), 1);
    field.SetZoom(2);
    field.SetTended(true);
    field.SetHalfLife(28);
    // The records come out as RNWL, GRDN, ZOOM although the setters ran in another order; tended
    // is stored as 1 and zoom 2 as 2.
    EXPECT_EQ(std::string(field.bytes.begin(), field.bytes.begin() + 24),
              std::string("RNWL\x1c\0\0\0GRDN\x01\0\0\0ZOOM\x02\0\0\0", 24));
    EXPECT_TRUE(std::all_of(field.bytes.begin() + 24, field.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(field.HalfLife(), 28);
    EXPECT_TRUE(field.Tended());
    EXPECT_EQ(field.Zoom(), 2);

    field.SetHalfLife(0);
    // Clearing the half-life drops its record and moves the rest forward, so GRDN now begins at
    // byte 0.
    EXPECT_EQ(std::string(field.bytes.begin(), field.bytes.begin() + 16),
              std::string("GRDN\x01\0\0\0ZOOM\x02\0\0\0", 16));
    field.SetZoom(99);
    EXPECT_EQ(field.Zoom(), RenewalField::kLargestZoom);
    // A zoom below 2 leaves no ZOOM record, as zoom 1 does; with all three settings off the field
    // equals a fresh one.
    field.SetZoom(-3);
    field.SetTended(false);
    EXPECT_EQ(field.bytes, RenewalField().bytes) << "everything off is all zeros";
}

TEST(RenewalField, RecordsInAnotherOrderAreReadAsWell)
{
    RenewalField field;
    // Records are found by tag, not by position: ZOOM comes first here, and the absent GRDN reads
    // as not tended.
    const std::string records("ZOOM\x03\0\0\0RNWL\x07\0\0\0", 16);
    std::copy(records.begin(), records.end(), field.bytes.begin());
    EXPECT_EQ(field.Zoom(), 3);
    EXPECT_EQ(field.HalfLife(), 7);
    EXPECT_FALSE(field.Tended());
}

// One corruption: a label that becomes the test name, the byte index in field.bytes to overwrite
// and the value written there.
struct ForeignField {
    const char* what;
    std::size_t at;
    std::uint8_t value;
};

class RenewalForeignContent : public ::testing::TestWithParam<ForeignField> {};

// Any content but exact settings means none of them.
TEST_P(RenewalForeignContent, MeansOff)
{
    RenewalField field;
    field.SetHalfLife(14);
    field.SetTended(true);
    field.SetZoom(2);
    // After the setters the layout is RNWL at 0 with 14 at 4, GRDN at 8 with 1 at 12, ZOOM at 16
    // with 2 at 20, then zeros from 24; one changed byte must turn off all three settings, not
    // just its own record.
    field.bytes[GetParam().at] = GetParam().value;
    EXPECT_EQ(field.HalfLife(), 0) << GetParam().what;
    EXPECT_FALSE(field.Tended()) << GetParam().what;
    EXPECT_EQ(field.Zoom(), 1) << GetParam().what;
}

// Worked cases: byte 5 set to 0x10 makes the half-life 14 + 0x1000 = 4110 days; byte 7 set to 0x80
// sets the value's sign bit; byte 8 alters the GRDN tag; byte 12 set to 2 gives tended a value
// other than 1; byte 20 set to 1 stores the default zoom that the writer omits; bytes 24, 28 and
// 99 put nonzero data where only zeros belong.
INSTANTIATE_TEST_SUITE_P(Fields, RenewalForeignContent,
                         ::testing::Values(ForeignField{"another tag", 0, 'X'},
                                           ForeignField{"zero days", 4, 0},
                                           ForeignField{"negative days", 7, 0x80},
                                           ForeignField{"beyond the longest", 5, 0x10},
                                           ForeignField{"the renewal twice", 8, 'R'},
                                           ForeignField{"a garden of two", 12, 2},
                                           ForeignField{"a zoom of one", 20, 1},
                                           ForeignField{"a zoom beyond the largest", 20, 9},
                                           ForeignField{"a byte after the records", 24, 1},
                                           ForeignField{"a value without a tag", 28, 1},
                                           ForeignField{"the last byte", 99, 0xFF}),
                         [](const ::testing::TestParamInfo<ForeignField>& param) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so spaces become underscores.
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
    // Saving the reloaded canvas again gives identical bytes, so the half-life and everything else
    // survive the round trip.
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
    // The layout searched for is kBytes reserved bytes, then one flag byte, then the PNG
    // signature.
    const std::size_t reservedAt = pngAt - 1 - RenewalField::kBytes;
    std::string foreign = zeros;
    for (std::size_t i = 0; i < RenewalField::kBytes; ++i) {
        // Fills the field with 3, 14, 25 and so on, content that is no valid set of records.
        foreign[reservedAt + i] = static_cast<char>(i * 11 + 3);
    }
    const auto loaded = Reloaded(foreign);
    EXPECT_EQ(loaded->renewal.HalfLife(), 0);
    // The field reads as off, yet it is written back byte for byte: unknown content is kept, not
    // cleared.
    EXPECT_EQ(FileBytes(*loaded), foreign);
}

// A calendar date with its expected day count; LocalTime fields not listed are zero.
struct CalendarDay {
    LocalTime date;
    std::int64_t number;
};

class DayNumberTest : public ::testing::TestWithParam<CalendarDay> {};

TEST_P(DayNumberTest, CountsDaysSinceTheFirstOf1970)
{
    EXPECT_EQ(DayNumber(GetParam().date), GetParam().number);
}

// The cases cover day 0, the day before it at -1, a leap day and the day after it (11016 then
// 11017), and a late day at 47541.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayNumberTest,
    ::testing::Values(CalendarDay{{1970, 1, 4, 1}, 0}, CalendarDay{{1969, 12, 3, 31}, -1},
                      CalendarDay{{2000, 2, 2, 29}, 11016}, CalendarDay{{2000, 3, 3, 1}, 11017},
                      CalendarDay{{2026, 12, 4, 17}, 20804}, CalendarDay{{2100, 3, 1, 1}, 47541}));

// A full stroke painted on day `first`, renewed once a day: its paint at the end of each day
// until it is gone.
std::vector<int> LifeOfAStroke(std::int32_t days, std::int64_t first)
{
    // paint[0] is the fresh stroke and paint[k] what is left after day first + k - 1; the loop
    // ends only when a table maps the last value to 0.
    std::vector<int> paint = {255};
    for (std::int64_t day = first; paint.back() > 0; ++day) {
        paint.push_back(PaintAfterDay(days, day)[static_cast<std::size_t>(paint.back())]);
    }
    return paint;
}

class PaintLife : public ::testing::TestWithParam<std::int32_t> {};

// Paint stays vivid until about its half-life, is less than half on that very day, and is gone
// within three days more: no veil of half-faded paint is left behind.
TEST_P(PaintLife, StaysVividThenClearsWithinDays)
{
    const std::int32_t days = GetParam();
    // PaintAfterDay depends on the day number, so each half-life is traced from three starting
    // days.
    for (const std::int64_t first : {std::int64_t{0}, std::int64_t{20804}, std::int64_t{5}}) {
        const std::vector<int> paint = LifeOfAStroke(days, first);
        // Paint never rises (is_sorted checks this), so the vivid entries form a prefix and vivid
        // is also the index of the first entry below kVividPaint.
        const auto vivid =
            std::count_if(paint.begin(), paint.end(), [](int p) { return p >= kVividPaint; });
        // The day's steps are whole levels: the range may be used up to a day in 32 early.
        EXPECT_GE(vivid, days - days / 32 - 1) << days << " days from day " << first;
        EXPECT_LE(vivid, days + 1) << days << " days from day " << first;
        EXPECT_LT(paint[static_cast<std::size_t>(vivid)], 128);
        // The entries after the vivid prefix include the final 0, so at most four of them leaves
        // at most three days of fading paint.
        EXPECT_LE(paint.size() - static_cast<std::size_t>(vivid), 4u) << "gone within days";
        const auto halfFaded =
            std::count_if(paint.begin(), paint.end(), [](int p) { return p >= 32 && p < 224; });
        EXPECT_LE(halfFaded, 1) << days << " days from day " << first;
        EXPECT_TRUE(std::is_sorted(paint.rbegin(), paint.rend()));
    }
}

// 31 and 32 sit on either side of the lower bound's days / 32 step (31 / 32 = 0, 32 / 32 = 1).
INSTANTIATE_TEST_SUITE_P(HalfLives, PaintLife, ::testing::Values(1, 2, 7, 28, 31, 32, 100, 365));

TEST(PaintAfterDay, KeepsTheOrderOfPaintAndFaintPaintLosesEveryDay)
{
    for (const std::int32_t days : {1, 28, 365}) {
        for (std::int64_t day = 0; day < 400; day += 37) {
            // Indexed by the paint at the start of the day, giving the paint at its end.
            const std::array<std::uint8_t, 256> left = PaintAfterDay(days, day);
            EXPECT_EQ(left[0], 0);
            for (int paint = 1; paint < 256; ++paint) {
                // More paint before never leaves less after, so strokes keep their order of
                // strength.
                EXPECT_LE(left[paint - 1], left[paint]) << days << " " << day << " " << paint;
                EXPECT_LE(left[paint], paint);
                if (paint < kVividPaint) {
                    EXPECT_LT(left[paint], paint) << "clearing paint never stays";
                }
            }
        }
    }
}

class FadeOneDayTest : public TestPlatform {};

TEST_F(FadeOneDayTest, MasksTakeTheDaysPaintAndColoursShrinkInProportion)
{
    for (const std::int32_t days : {1, 7, 28, 365}) {
        constexpr std::int64_t kDay = 20804;
        const auto canvas = PaintedCanvas(30, days);
        // Built identically and never faded: the reference for the old paint and colours.
        const auto before = PaintedCanvas(30, days);
        ChangedRows changed;
        changed.Reset(canvas->treeLayer.height);
        FadeOneDay(canvas->treeLayer, canvas->coverMask, days, kDay, &changed);
        // The fade must report rows at both ends of the five-row plane.
        EXPECT_TRUE(changed.AnyIn(0, 1) && changed.AnyIn(4, 5));
        const std::array<std::uint8_t, 256> left = PaintAfterDay(days, kDay);
        for (std::int32_t row = 0; row < 5; ++row) {
            for (std::int32_t column = 0; column < 7; ++column) {
                // Both planes are stored bottom row first.
                const std::int64_t i = static_cast<std::int64_t>(4 - row) * 7 + column;
                const int paint = 255 - before->coverMask.begin()[i];
                const int mask = canvas->coverMask.begin()[i];
                // The new mask is 255 minus the table entry for the old paint.
                EXPECT_EQ(255 - mask, left[static_cast<std::size_t>(paint)]) << days << " " << i;
                const std::int64_t at = canvas->treeLayer.PixelOffset(column, row);
                for (int channel = 0; channel < 3; ++channel) {
                    // Were 20 of paint 37 kept, channels 12, 24 and 37 would become 12 * 20 / 37 =
                    // 6, 24 * 20 / 37 = 12 and 20.
                    const int old = before->treeLayer.pixels.begin()[at + channel];
                    const int now = canvas->treeLayer.pixels.begin()[at + channel];
                    // Exactly the old colour times the share of paint kept, rounded down.
                    EXPECT_EQ(now, paint == 0 ? 0 : old * (255 - mask) / paint)
                        << days << " days, pixel " << i;
                    // Each channel was at most the old paint, so the scaled channel is at most the
                    // kept paint, 255 - mask.
                    EXPECT_LE(now + mask, 255) << "composing never runs over";
                }
            }
        }
    }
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
        // Seed 1 fixes the tick's random choices so every run repeats; the empty string and 200
        // are passed as they stand.
        GrowthTick(nullptr, canvas, "", 200, options);
        return Planes(canvas) != before;
    }
};

TEST_F(RenewalTick, AnIntervalCanvasFadesAtTheFirstUpdateOfEachNewDay)
{
    const auto canvas = PaintedCanvas(30, 7);
    canvas->lastDailyUpdate = Day(10, 9);
    // Same calendar day as the last update: no fade, even 14 hours later.
    EXPECT_FALSE(TickChanges(*canvas, Day(10, 23)));
    const auto faded = PaintedCanvas(30, 7);
    // Reference faded once with day 11's number, the table that the midnight tick on day 11 must
    // use.
    FadeOneDay(faded->treeLayer, faded->coverMask, 7, DayNumber(Day(11, 0)), nullptr);
    EXPECT_TRUE(TickChanges(*canvas, Day(11, 0)));
    EXPECT_EQ(Planes(*canvas), Planes(*faded)) << "exactly one day's fade";
    EXPECT_EQ(canvas->lastDailyUpdate.day, 11);
    EXPECT_FALSE(TickChanges(*canvas, Day(11, 1)));
    EXPECT_FALSE(TickChanges(*canvas, Day(11, 23)));
    EXPECT_TRUE(TickChanges(*canvas, Day(14, 8))) << "days without growth are not made up";
    // The fade on day 14 moved lastDailyUpdate to day 14, so the next hour's tick changes nothing.
    EXPECT_FALSE(TickChanges(*canvas, Day(14, 9)));
}

TEST_F(RenewalTick, ADailyCanvasFadesAtEveryUpdateAndKeepsItsSchedule)
{
    const auto canvas = PaintedCanvas(0, 7);
    canvas->lastDailyUpdate = Day(10, 9);
    // With interval 0 a tick fades even at the very time of lastDailyUpdate, and the second
    // identical tick fades again.
    EXPECT_TRUE(TickChanges(*canvas, Day(10, 9)));
    EXPECT_TRUE(TickChanges(*canvas, Day(10, 9)));
    EXPECT_EQ(canvas->lastDailyUpdate.day, 10);
}

TEST_F(RenewalTick, WithoutRenewalNothingFades)
{
    const auto canvas = PaintedCanvas(30, 0);
    canvas->lastDailyUpdate = Day(10, 9);
    // Ten days on the platform clock, yet with half-life 0 neither the planes nor lastDailyUpdate
    // change.
    platform.localTime = Day(20, 9);
    // options.now is left unset, so GrowthTick reads platform.localTime.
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
    // Day 11 on the clock is a new day after the day-10 update, so this tick fades and records day
    // 11.
    platform.localTime = Day(11, 9);
    GrowthTickOptions options;
    options.seed = 1;
    const std::string before = Planes(*canvas);
    GrowthTick(nullptr, *canvas, "", 200, options);
    EXPECT_NE(Planes(*canvas), before);
    EXPECT_EQ(canvas->lastDailyUpdate.day, 11);
}
