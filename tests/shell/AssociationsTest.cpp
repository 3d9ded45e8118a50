// The association operations: which document kind they ask for, the message of each failing
// step, and removal that counts "nothing there" as success.
#include <gtest/gtest.h>

#include "shell/Associations.h"
#include "support/TestPlatform.h"

// The fixture's platform records which document kinds were associated or unassociated, and every
// message shown.
class AssociationsTest : public TestPlatform {};

TEST_F(AssociationsTest, EachOperationNamesItsDocumentKind)
{
    // The Ki operations name the Tree kind and the Qob operations the Canvas kind, recorded in
    // call order, and success shows no message.
    EXPECT_EQ(AssociateKi(), 0);
    EXPECT_EQ(AssociateQob(), 0);
    EXPECT_EQ(UnassociateKi(), 0);
    EXPECT_EQ(UnassociateQob(), 0);
    EXPECT_EQ(platform.associations.associated,
              (std::vector<DocumentKind>{DocumentKind::Tree, DocumentKind::Canvas}));
    EXPECT_EQ(platform.associations.unassociated,
              (std::vector<DocumentKind>{DocumentKind::Tree, DocumentKind::Canvas}));
    EXPECT_TRUE(platform.messages.empty());
}

struct StepCase {
    AssociationStep step;
    std::string message;
};

// Each case makes the platform report one failing association step. Each step has its own numbered
// message, shown with no owner window and the caption "Error".
class FailingStepTest : public TestPlatform, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FailingStepTest, ShowsTheStepsMessage)
{
    platform.associations.associateAnswer = GetParam().step;
    EXPECT_EQ(AssociateQob(), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, GetParam().message);
    EXPECT_EQ(platform.messages[0].caption, "Error");
    EXPECT_EQ(platform.messages[0].owner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Values(StepCase{AssociationStep::Opener, "RegCreateKeyExでエラーが発生しました1"},
                      StepCase{AssociationStep::FileType, "RegCreateKeyExでエラーが発生しました2"},
                      StepCase{AssociationStep::Icon, "RegCreateKeyExでエラーが発生しました3"}));

TEST_F(AssociationsTest, RemovalFailsOnlyWhenSomethingStays)
{
    // Finding nothing to remove counts as success; a real failure returns -1 but, unlike a failed
    // association, shows no message.
    platform.associations.unassociateAnswer = RemovalResult::NothingThere;
    EXPECT_EQ(UnassociateKi(), 0);
    platform.associations.unassociateAnswer = RemovalResult::Failed;
    EXPECT_EQ(UnassociateKi(), -1);
    EXPECT_TRUE(platform.messages.empty());
}
