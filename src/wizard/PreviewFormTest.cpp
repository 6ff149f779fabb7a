#include "wizard/PreviewForm.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

using TStrings = std::vector<std::string>;

// The window opens on the first file's diff; choosing another shows its
// diff, an entry outside the list changes nothing; a run that changes
// nothing says so.
TEST(PreviewForm, ListsTheFilesAndShowsTheChosenOnesDiff) {
  TPreviewForm form("ZYNTRA Migration Wizard",
                    {{"Main.pas", "--- a/Main.pas\n"}, {"Forms/Orders.dfm", "--- a/Orders\n"}});
  EXPECT_EQ(form.Caption, "ZYNTRA Migration Wizard");
  EXPECT_EQ(form.lblFiles.Caption, "Files the run would change: 2");
  EXPECT_EQ(form.lbFiles.Items, (TStrings{"Main.pas", "Forms/Orders.dfm"}));
  EXPECT_EQ(form.Chosen(), 0);
  EXPECT_EQ(form.mmDiff.Text, "--- a/Main.pas\n");
  form.lbFilesClick(1);
  form.lbFilesClick(2);
  form.lbFilesClick(-1);
  EXPECT_EQ(form.Chosen(), 1);
  EXPECT_EQ(form.mmDiff.Text, "--- a/Orders\n");
  form.btCloseClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::mrOk);

  const TPreviewForm nothing("title", {});
  EXPECT_EQ(nothing.lblFiles.Caption, "The run would change no file.");
  EXPECT_EQ(nothing.Chosen(), -1);
  EXPECT_TRUE(nothing.lbFiles.Items.empty() && nothing.mmDiff.Text.empty());
}

}  // namespace
}  // namespace migwizard
