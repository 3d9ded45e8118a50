// The file a message is about: named for the time of a file's work, the innermost naming winning,
// and the outer one back once the inner work is over.
#include "platform/MessageFile.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessageFileTest, InnermostNamingWinsAndTheOuterComesBack)
{
    EXPECT_EQ(MessageFile::Current(), "");
    {
        const MessageFile canvas("garden.qob");
        EXPECT_EQ(MessageFile::Current(), "garden.qob");
        {
            const MessageFile picture("background.png");
            EXPECT_EQ(MessageFile::Current(), "background.png");
        }
        EXPECT_EQ(MessageFile::Current(), "garden.qob");
    }
    EXPECT_EQ(MessageFile::Current(), "");
}

TEST(MessageFileTest, ANamingBelongsToItsThread)
{
    const MessageFile canvas("garden.qob");
    std::string seenElsewhere = "unset";
    std::thread([&] { seenElsewhere = MessageFile::Current(); }).join();
    EXPECT_EQ(seenElsewhere, "");
    EXPECT_EQ(MessageFile::Current(), "garden.qob");
}

}  // namespace
