// File associations written into private XDG folders with the real database tools: afterwards the
// desktop recognises the documents; after removal nothing of them is left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "PrivateXdgFolders.h"
#include "backends/linux/LinuxAssociations.h"
#include "backends/linux/SpawnCommandRunner.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

// Gives each test private data and config homes under the temp folder, plus an icon source folder
// to install from.
class LinuxAssociationsTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        dataHome = TempPath("data");
        configHome = TempPath("config");
        // The content-type checks below ask gio, which reads the user's MIME database from here
        // and the system's from the private copy, whatever the machine has installed.
        UsePrivateXdgFolders(tempDir);
        // Each PNG holds "PNG " plus its own name, so a test can tell by content which source was
        // copied where.
        for (const char* size : {"16x16", "48x48"}) {
            fs::create_directories(tempDir / "icons" / size);
            for (const char* name : {"sylvoseer-tree", "sylvoseer-canvas", "sylvoseer"}) {
                WriteWholeFile(TempPath("icons/") + size + "/" + name + ".png",
                               std::string("PNG ") + name);
            }
        }
        // Only the tree kind gets a scalable icon, which the canvas association must not need.
        fs::create_directories(tempDir / "icons" / "scalable");
        WriteWholeFile(TempPath("icons/scalable/sylvoseer-tree.svg"), "<svg/>");
    }

    // An empty argument means the fixture's icon folder. The program and both homes are read at
    // each call, so a test can change them between calls.
    LinuxAssociations Associations(const std::string& icons = "")
    {
        return LinuxAssociations(runner, program, icons.empty() ? TempPath("icons") : icons,
                                 {dataHome, configHome});
    }

    // What gio (through shared-mime-info's database) calls the file.
    std::string ContentType(const std::string& name, const std::string& bytes)
    {
        // Returns the text after the key up to the newline. It returns "" when gio printed no such
        // line, for example when the command failed.
        const std::string path = TempPath(name);
        WriteWholeFile(path, bytes);
        const CommandResult result =
            runner.Run({"gio", "info", "-a", "standard::content-type", path});
        const std::string key = "standard::content-type: ";
        const std::size_t at = result.output.find(key);
        if (at == std::string::npos) {
            return "";
        }
        const std::size_t end = result.output.find('\n', at);
        return result.output.substr(at + key.size(), end - at - key.size());
    }

    // Every file under the XDG folders that names the program in its name or contents.
    std::vector<std::string> FilesMentioningTheProgram()
    {
        std::vector<std::string> found;
        for (const std::string& top : {dataHome, configHome}) {
            if (!fs::exists(top)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(top)) {
                const std::string path = entry.path().string();
                // The name is searched for only past the top folder's own path, so a match in the
                // temp folder's path does not count.
                if (path.find("sylvoseer", top.size()) != std::string::npos ||
                    (entry.is_regular_file() &&
                     ReadWholeFile(path).find("sylvoseer") != std::string::npos)) {
                    found.push_back(path);
                }
            }
        }
        return found;
    }

    SpawnCommandRunner runner;
    // The space in the path makes the desktop entry quote the Exec argument, as the first test
    // expects.
    std::string program = "/opt/sylvo seer/bin/sylvoseer";
    std::string dataHome;
    std::string configHome;
};

TEST_F(LinuxAssociationsTest, AssociatedTreeFilesAreRecognisedAndOpenWithTheProgram)
{
    // None is the result when no step failed.
    ASSERT_EQ(Associations().Associate(DocumentKind::Tree), AssociationStep::None);

    const std::string entry = dataHome + "/applications/sylvoseer-tree.desktop";
    EXPECT_NE(ReadWholeFile(entry).find("Exec=\"/opt/sylvo seer/bin/sylvoseer\" %f\n"),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(entry).find("MimeType=application/x-sylvoseer-tree;\n"),
              std::string::npos);
    EXPECT_TRUE(runner.Run({"desktop-file-validate", entry}).Succeeded());
    EXPECT_TRUE(fs::exists(dataHome + "/mime/packages/sylvoseer-tree.xml"));
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"),
              "[Default Applications]\napplication/x-sylvoseer-tree=sylvoseer-tree.desktop;\n");
    EXPECT_EQ(ReadWholeFile(dataHome + "/icons/hicolor/48x48/mimetypes/sylvoseer-tree.png"),
              "PNG sylvoseer-tree");
    EXPECT_TRUE(fs::exists(dataHome + "/icons/hicolor/scalable/mimetypes/sylvoseer-tree.svg"));
    // Associating trees installs only the tree's icons.
    EXPECT_FALSE(fs::exists(dataHome + "/icons/hicolor/48x48/mimetypes/sylvoseer-canvas.png"));

    // By name, whatever its case, and by the magic text at the start of a nameless file.
    EXPECT_EQ(ContentType("oak.ki", "anything"), "application/x-sylvoseer-tree");
    EXPECT_EQ(ContentType("OAK.KI", "anything"), "application/x-sylvoseer-tree");
    // The length is given so the three trailing NULs stay in the bytes. Built from the pointer
    // alone, the string would stop at the first NUL.
    EXPECT_EQ(ContentType("oak", std::string("velmoranoki_ki\0\0\0", 17)),
              "application/x-sylvoseer-tree");
    // Canvas files are not associated yet, so a .qob name alone must not be recognised.
    EXPECT_NE(ContentType("garden.qob", "anything"), "application/x-sylvoseer-canvas");
}

TEST_F(LinuxAssociationsTest, RemovingLeavesNothingBehind)
{
    LinuxAssociations associations = Associations();
    ASSERT_EQ(associations.Associate(DocumentKind::Tree), AssociationStep::None);
    ASSERT_EQ(associations.Associate(DocumentKind::Canvas), AssociationStep::None);
    EXPECT_EQ(ContentType("garden.qob", "x"), "application/x-sylvoseer-canvas");

    // Removed means something was taken away, while NothingThere is reported when there was
    // nothing to take.
    EXPECT_EQ(associations.Unassociate(DocumentKind::Tree), RemovalResult::Removed);
    // The other kind is untouched.
    EXPECT_EQ(ContentType("garden.qob", "x"), "application/x-sylvoseer-canvas");
    // The tree's type is no longer known, and only the canvas line is left in mimeapps.list.
    EXPECT_NE(ContentType("oak.ki", "x"), "application/x-sylvoseer-tree");
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"),
              "[Default Applications]\napplication/x-sylvoseer-canvas=sylvoseer-canvas.desktop;\n");

    EXPECT_EQ(associations.Unassociate(DocumentKind::Canvas), RemovalResult::Removed);
    // With both kinds removed, nothing under either home names the program. The now-empty
    // mimeapps.list is deleted, not left empty.
    EXPECT_EQ(FilesMentioningTheProgram(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(configHome + "/mimeapps.list"));
    EXPECT_NE(ContentType("garden2.qob", "x"), "application/x-sylvoseer-canvas");
}

TEST_F(LinuxAssociationsTest, RemovingWhatWasNeverThereSucceedsAndWritesNothing)
{
    // A removal that finds nothing must not create the XDG folders either.
    EXPECT_EQ(Associations().Unassociate(DocumentKind::Tree), RemovalResult::NothingThere);
    EXPECT_FALSE(fs::exists(dataHome));
    EXPECT_FALSE(fs::exists(configHome));
}

TEST_F(LinuxAssociationsTest, TheUsersOwnDefaultsStayAsTheyWere)
{
    // The user's file has a blank line between groups. The new line goes at the end of its group,
    // before that blank line, and removal restores the file byte for byte.
    const std::string own =
        "[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\n"
        "image/png=viewer.desktop;\n";
    fs::create_directories(configHome);
    WriteWholeFile(configHome + "/mimeapps.list", own);
    LinuxAssociations associations = Associations();
    ASSERT_EQ(associations.Associate(DocumentKind::Canvas), AssociationStep::None);
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"),
              "[Default Applications]\ntext/plain=editor.desktop;\n"
              "application/x-sylvoseer-canvas=sylvoseer-canvas.desktop;\n\n"
              "[Added Associations]\nimage/png=viewer.desktop;\n");
    EXPECT_EQ(associations.Unassociate(DocumentKind::Canvas), RemovalResult::Removed);
    EXPECT_EQ(ReadWholeFile(configHome + "/mimeapps.list"), own);
}

TEST_F(LinuxAssociationsTest, EachFailingStepIsNamed)
{
    // No icons to install: the last step fails, the earlier ones are done.
    EXPECT_EQ(Associations(TempPath("no-icons")).Associate(DocumentKind::Tree),
              AssociationStep::Icon);
    EXPECT_TRUE(fs::exists(dataHome + "/mime/packages/sylvoseer-tree.xml"));

    // A program path no desktop entry can hold.
    program = "/opt/odd\nname/sylvoseer";
    // ExecArgument refuses a newline, so the step that writes the desktop entry fails.
    EXPECT_EQ(Associations().Associate(DocumentKind::Canvas), AssociationStep::Opener);

    // A configuration folder that cannot be made.
    program = "/usr/bin/sylvoseer";
    WriteWholeFile(TempPath("file"), "");
    // A folder cannot be made beneath a regular file, so creating this config home fails, and the
    // step is reported as FileType.
    configHome = TempPath("file") + "/config";
    EXPECT_EQ(Associations().Associate(DocumentKind::Canvas), AssociationStep::FileType);
}
