/*
 * Checks the settings record that MInitInfo loads and saves: a 13-byte magic with a NUL, a float
 * version, fourteen 32-bit fields, five single bytes, two more 32-bit fields and six 260-byte
 * folder fields, 1647 bytes in all. SettingsBytes and FullFile build such files on their own, so
 * the tests' offsets do not lean on the reader, and At and FolderAt read values back at fixed
 * offsets. Each test runs in the fixture's temporary folder, passed as the program folder with a
 * trailing "/". Each checks the return code (0 for a file read, -1 for defaults written or a
 * failed save), the fields, and the messages the test platform recorded.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "settings/MInitInfo.h"
#include "settings/ProcessValues.h"
#include "settings/ProgramFolder.h"
#include "support/FileSizeLimit.h"
#include "support/TestPlatform.h"

namespace {

constexpr const char* kName = "sylvoseer.ini";

// Builds settings files byte by byte, independently of the reader's own layout.
class SettingsBytes {
public:
    SettingsBytes(const char* magic, float version)
    {
        // Copies exactly 13 bytes, so every magic passed must be 13 characters long; the NUL that
        // follows completes the 14-byte field.
        bytes_.assign(magic, 13);
        bytes_.push_back('\0');
        Put(version);
    }
    template <typename T>
    SettingsBytes& Put(T value)
    {
        // Writes the value's bytes in the machine's own order and width, the same layout At reads
        // back.
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.append(raw, sizeof(T));
        return *this;
    }
    SettingsBytes& Folder(const std::string& folder)
    {
        // Pads with NULs or cuts to exactly 260 bytes, so each folder field has a fixed width
        // whatever the path's length.
        std::string field = folder;
        field.resize(260, '\0');
        bytes_ += field;
        return *this;
    }
    std::string bytes_;
};

// Every field of the record with a value of its own: 1..20 in file order, then six folders.
std::string FullFile(const char* magic, float version)
{
    SettingsBytes file(magic, version);
    // A distinct value per field makes a field read from the wrong offset show up as the wrong
    // number.
    for (std::int32_t v = 1; v <= 14; ++v) {  // windowLeft .. reservedB[3]
        file.Put(v);
    }
    for (std::uint8_t v = 15; v <= 19; ++v) {  // noMutantPrompt .. reservedC
        file.Put(v);
    }
    // transparencyMode gets 20 and opacity 300, a value too large for a byte.
    file.Put(std::int32_t{20}).Put(std::int32_t{300});
    for (const char* folder : {"/a", "/b", "/c", "/d", "/e", "/f"}) {
        file.Folder(folder);
    }
    return file.bytes_;
}

// Copies through memcpy because many offsets, such as 83, are not aligned for the type.
template <typename T>
T At(const std::string& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The string stops at the first NUL, which the zero padding of the 260-byte field supplies.
std::string FolderAt(const std::string& bytes, std::size_t offset)
{
    return std::string(bytes.c_str() + offset);
}

class MInitInfoTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        folder = tempDir.string();
        // The settings operations take the program folder with its trailing separator.
        programFolder = folder + "/";
    }
    std::string File() const { return ReadWholeFile(TempPath(kName)); }

    std::string folder;
    std::string programFolder;
    MInitInfo info;
};

TEST_F(MInitInfoTest, MissingFileWritesDefaultsAndDefaultFolders)
{
    std::filesystem::create_directory(tempDir / "skin");
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), -1);

    const std::string file = File();
    // The record runs 14 bytes of magic, the version at 14, then int32 fields from 18. canvasWidth
    // sits at 26, canvasHeight at 30, previewTransparent at 50, and reservedB[2] and [3] at 66 and
    // 70. Five bytes follow from 74, opacity sits at 83, and folders start at 87 + 260·i, ending
    // at 87 + 6·260 = 1647.
    ASSERT_EQ(file.size(), 1647u);
    EXPECT_EQ(file.substr(0, 14), std::string("sylvoseer_ini\0", 14));
    EXPECT_EQ(file.substr(14, 4), "\xCD\xCC\xCC\x3D");
    EXPECT_EQ(At<std::int32_t>(file, 26), 600);
    EXPECT_EQ(At<std::int32_t>(file, 30), 400);
    EXPECT_EQ(At<std::int32_t>(file, 50), 1);
    EXPECT_EQ(At<std::int32_t>(file, 66), 300);
    EXPECT_EQ(At<std::int32_t>(file, 70), 300);
    EXPECT_EQ(At<std::int32_t>(file, 83), 255);
    const std::string skin = folder + "/skin";
    const std::size_t expectedOffsets[] = {87, 347, 607, 867, 1127, 1387};
    // No picture folder yet; tree and canvas files in the program folder.
    const std::string expectedFolders[] = {"", folder, folder, skin, folder, folder};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(FolderAt(file, expectedOffsets[i]), expectedFolders[i]) << "folder " << i;
    }
    EXPECT_EQ(info.skinFolder, skin);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MInitInfoTest, WithoutSkinFolderAllSixFoldersAreTheProgramFolder)
{
    // Without a skin subfolder the skin field falls back to the program folder too, and
    // SetDefaultFolders leaves the current directory at the program folder.
    info.SetDefaultFolders(nullptr, kName, programFolder);
    EXPECT_EQ(info.treeOpenFolder, folder);
    EXPECT_EQ(info.skinFolder, folder);
    EXPECT_EQ(info.canvasOpenFolder, folder);
    EXPECT_EQ(std::filesystem::current_path(), tempDir);
}

TEST_F(MInitInfoTest, OtherVersionIsTreatedAsMissingAndRewritten)
{
    // Load treats a file of version 0.2 as missing. It leaves the object as it was: windowLeft 77
    // survives and untouched fields show their defaults. It then rewrites the file from that
    // object, so 77 appears at offset 18.
    WriteWholeFile(TempPath(kName), FullFile("sylvoseer_ini", 0.2f));
    info.windowLeft = 77;  // a value set before the load survives it
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), -1);
    EXPECT_EQ(info.windowLeft, 77);
    EXPECT_EQ(info.canvasWidth, 600);
    EXPECT_EQ(info.opacity, 255);
    EXPECT_EQ(info.backgroundPictureFolder, "");
    EXPECT_EQ(info.treeSaveFolder, folder);
    const std::string file = File();
    ASSERT_EQ(file.size(), 1647u);
    EXPECT_EQ(file.substr(14, 4), "\xCD\xCC\xCC\x3D");
    EXPECT_EQ(At<std::int32_t>(file, 18), 77);
}

TEST_F(MInitInfoTest, WrongMagicWithVersionPointOneIsReadAndEveryFieldLandsInPlace)
{
    // Load accepts a differing magic as long as the version matches. Each distinct value 1..20 and
    // each folder /a../f lands in its own field, which pins the field order.
    WriteWholeFile(TempPath(kName), FullFile("not_the_magic", 0.1f));
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), 0);
    EXPECT_EQ(info.windowLeft, 1);
    EXPECT_EQ(info.windowTop, 2);
    EXPECT_EQ(info.canvasWidth, 3);
    EXPECT_EQ(info.canvasHeight, 4);
    EXPECT_EQ(info.reservedA, 5);
    EXPECT_EQ(info.backRed, 6);
    EXPECT_EQ(info.backGreen, 7);
    EXPECT_EQ(info.backBlue, 8);
    EXPECT_EQ(info.previewTransparent, 9);
    EXPECT_EQ(info.defaultInterval, 10);
    EXPECT_EQ(info.reservedB, (std::array<std::int32_t, 4>{11, 12, 13, 14}));
    EXPECT_EQ(info.noMutantPrompt, 15);
    EXPECT_EQ(info.exitSaveMode, 16);
    EXPECT_EQ(info.qobAssociated, 17);
    EXPECT_EQ(info.kiAssociated, 18);
    EXPECT_EQ(info.reservedC, 19);
    EXPECT_EQ(info.transparencyMode, 20);
    EXPECT_EQ(info.opacity, 300);  // kept whole; users of it take the low 8 bits
    EXPECT_EQ(info.backgroundPictureFolder, "/a");
    EXPECT_EQ(info.treeSaveFolder, "/b");
    EXPECT_EQ(info.treeOpenFolder, "/c");
    EXPECT_EQ(info.skinFolder, "/d");
    EXPECT_EQ(info.canvasSaveFolder, "/e");
    EXPECT_EQ(info.canvasOpenFolder, "/f");
}

TEST_F(MInitInfoTest, FileCutAfter58BytesKeepsTheLaterDefaultsAndIsNotRewritten)
{
    // 58 bytes end right after defaultInterval (18 + 10·4). The fields beyond keep their defaults
    // (reservedB 0, 0, 300, 300, opacity 255), and since Load returns 0 the short file is left as
    // it is.
    WriteWholeFile(TempPath(kName), FullFile("sylvoseer_ini", 0.1f).substr(0, 58));
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), 0);
    EXPECT_EQ(info.windowLeft, 1);
    EXPECT_EQ(info.defaultInterval, 10);
    EXPECT_EQ(info.reservedB, (std::array<std::int32_t, 4>{0, 0, 300, 300}));
    EXPECT_EQ(info.noMutantPrompt, 0);
    EXPECT_EQ(info.opacity, 255);
    EXPECT_EQ(info.skinFolder, "");
    EXPECT_EQ(File().size(), 58u);
}

TEST_F(MInitInfoTest, FieldCutInTheMiddleKeepsItsPreviousValue)
{
    // 20 bytes hold the version and only half of windowLeft, so that field is not taken from the
    // file and stays 0.
    WriteWholeFile(TempPath(kName), FullFile("sylvoseer_ini", 0.1f).substr(0, 20));
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), 0);
    EXPECT_EQ(info.windowLeft, 0);
}

TEST_F(MInitInfoTest, FileShorterThanItsVersionGetsDefaults)
{
    // Thirteen bytes end before the version, which counts like a missing file: -1 and a full
    // default record written.
    WriteWholeFile(TempPath(kName), "sylvoseer_ini");
    EXPECT_EQ(info.Load(nullptr, kName, programFolder), -1);
    EXPECT_EQ(File().size(), 1647u);
}

TEST_F(MInitInfoTest, SaveThenLoadRestoresEveryField)
{
    WriteWholeFile(TempPath(kName), FullFile("sylvoseer_ini", 0.1f));
    ASSERT_EQ(info.Load(nullptr, kName, programFolder), 0);
    ASSERT_EQ(info.Save(nullptr, kName, programFolder), 0);
    // The writer always writes the magic; everything else comes back byte for byte.
    EXPECT_EQ(File(), FullFile("sylvoseer_ini", 0.1f));
}

TEST_F(MInitInfoTest, FolderTooLongForItsFieldIsStoredEmpty)
{
    // A 260-character path leaves no room for the NUL in its 260-byte field, so it comes back
    // empty; 259 characters still fit.
    info.treeSaveFolder = "/" + std::string(259, 'x');
    info.treeOpenFolder = "/" + std::string(258, 'y');
    ASSERT_EQ(info.Save(nullptr, kName, programFolder), 0);
    MInitInfo loaded;
    ASSERT_EQ(loaded.Load(nullptr, kName, programFolder), 0);
    EXPECT_EQ(loaded.treeSaveFolder, "");
    EXPECT_EQ(loaded.treeOpenFolder, info.treeOpenFolder);
}

// Old settings files remember the skin folder for tree and canvas files: a folder among the
// program's data folders (by any path, links too) counts as not remembered; others are kept.
TEST_F(MInitInfoTest, RememberedDataFolderBecomesTheProgramFolder)
{
    // tempDir/skin links to shared/skin, so one data folder has two paths. Remembered folders are
    // replaced when they are skin by either path or with a trailing separator, anything under
    // imga, or icons, which is never created. skinny, trees, the shared parent and an empty value
    // pass through.
    const std::filesystem::path data = tempDir / "shared";
    std::filesystem::create_directories(data / "skin");
    std::filesystem::create_directory_symlink(data / "skin", tempDir / "skin");
    std::filesystem::create_directories(tempDir / "imga" / "old");
    std::filesystem::create_directories(tempDir / "skinny");
    struct Case {
        std::string remembered;
        std::string expected;
    };
    const Case cases[] = {
        {folder + "/skin", folder},
        {folder + "/skin/", folder},
        {(data / "skin").string(), folder},
        {folder + "/imga/old", folder},
        {folder + "/icons", folder},
        {folder + "/skinny", folder + "/skinny"},
        {folder + "/trees", folder + "/trees"},
        {data.string(), data.string()},
        {"", ""},
    };
    for (const Case& c : cases) {
        MInitInfo old;
        old.treeSaveFolder = old.treeOpenFolder = old.canvasSaveFolder = old.canvasOpenFolder =
            c.remembered;
        // Only the four tree and canvas fields are rewritten on load; the skin field must come
        // back as saved.
        old.skinFolder = folder + "/skin";
        ASSERT_EQ(old.Save(nullptr, kName, programFolder), 0);
        MInitInfo loaded;
        ASSERT_EQ(loaded.Load(nullptr, kName, programFolder), 0);
        for (const std::string* read : {&loaded.treeSaveFolder, &loaded.treeOpenFolder,
                                        &loaded.canvasSaveFolder, &loaded.canvasOpenFolder}) {
            EXPECT_EQ(*read, c.expected) << c.remembered;
        }
        EXPECT_EQ(loaded.skinFolder, folder + "/skin");
    }
}

TEST_F(MInitInfoTest, SaveThatCannotCreateItsFileSaysWhy)
{
    // The sub folder does not exist, so the file cannot be created; Save returns -1 with one
    // message whose second line gives the reason.
    const std::string name = "sub/" + std::string(kName);
    EXPECT_EQ(info.Save(nullptr, name, programFolder), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルのオープンに失敗しました。MInitInfo::Save\n保存先のフォルダがありません。");
    EXPECT_EQ(platform.messages[0].caption, "エラー");
}

TEST_F(MInitInfoTest, SaveThatCannotReplaceAFolderSaysWhyAndLeavesNothing)
{
    // The file is written, but a folder of its name cannot be replaced: it stays as it was and
    // no temporary file is left behind.
    std::filesystem::create_directory(tempDir / kName);
    // A folder named like the settings file makes the final replacement fail, and a directory
    // count of one shows that no temporary file was left beside it.
    EXPECT_EQ(info.Save(nullptr, kName, programFolder), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルの書き込みに失敗しました。MInitInfo::Save\n同じ名前のフォルダがあります。");
    EXPECT_TRUE(std::filesystem::is_directory(tempDir / kName));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(MInitInfoTest, SaveThatRunsOutOfRoomSaysWhyAndKeepsTheOldFile)
{
    WriteWholeFile(TempPath(kName), FullFile("sylvoseer_ini", 0.1f));
    {
        // Room for less than the record: the writes fail after the file was created.
        const FileSizeLimit limit(100);
        EXPECT_EQ(info.Save(nullptr, kName, programFolder), -1);
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルの書き込みに失敗しました。MInitInfo::Save\nファイルが大きすぎます。");
    // The old record is intact and the folder holds one entry, so the failed write left no second
    // file behind.
    EXPECT_EQ(File(), FullFile("sylvoseer_ini", 0.1f));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(MInitInfoTest, ProgramFolderIsTheExecutablesFolderWhereverTheCurrentDirectoryIs)
{
    // Changing into the temporary folder first shows that the program folder comes from the
    // executable's link under /proc, not from the current directory, and that FindProgramFolder
    // then changes into it.
    std::filesystem::current_path(tempDir);
    EXPECT_EQ(FindProgramFolder(), 0);
    const std::string expected =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(ProgramFolder(), expected);
    EXPECT_EQ(std::filesystem::current_path().string() + "/", expected);
}

TEST(ProgramFolderOfTest, KeepsTheTrailingSeparator)
{
    // ProgramFolderOf keeps everything up to and including the last "/", and gives an empty string
    // when there is none.
    EXPECT_EQ(ProgramFolderOf("/opt/sylvoseer/bin/sylvoseer"), "/opt/sylvoseer/bin/");
    EXPECT_EQ(ProgramFolderOf("/sylvoseer"), "/");
    EXPECT_EQ(ProgramFolderOf("sylvoseer"), "");
}

}  // namespace
