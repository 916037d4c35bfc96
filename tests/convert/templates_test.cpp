// The shipped templates with their sample designs, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert.h"
#include "files/screencodec.h"
#include "harness.h"
#include "samples.h"

namespace {

const std::string kDir = std::string(TALVOR_SOURCE_DIR) + "/templates/";

// Paths are relative to kDir; build makes in the model the same design that dat holds.
struct Sample {
  const char* tem;
  const char* dat;
  const char* expected;
  // Both designs enter GETs out of screen order (customer has row 11 before row 10, login row 12
  // before row 11), so the two settings can give different output.
  bool screenOrder;
  void (*build)();
};
const Sample kSamples[] = {
    {"dbase.tem", "examples/customer.dat", "examples/customer.prg", false, BuildCustomerDesign},
    {"c-table.tem", "examples/login.dat", "examples/login.h", true, BuildLoginDesign},
    {"xbase.tem", "examples/customer.dat", "examples/customer-xbase.prg", false, BuildCustomerDesign},
};
}  // namespace

TEST(ShippedTemplates, SampleScreenFilesConvertToTheirExpectedOutput) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.tem);
    FreshEditor();
    ScreenFileReport report;
    const std::string dat = ReadFileBytes(kDir + s.dat);
    ASSERT_FALSE(dat.empty());
    ASSERT_EQ(DecodeScreenFile(dat, TheDesign, report), ScreenFileStatus::Loaded);
    // An object dropped while decoding is reported here, before it shows up as a puzzling
    // difference in the output.
    EXPECT_EQ(report.leftOut, 0);
    TemplateLines t;
    ASSERT_EQ(LoadTemplate(kDir + s.tem, t), TemplateLoad::Loaded);
    const std::string expected = ReadFileBytes(kDir + s.expected);
    // Without this, a missing expected file could match an empty conversion.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ConvertToBytes(TheDesign, t, s.screenOrder), expected);
  }
}

// The sample files hold exactly the designs the tests build, so either can
// stand for the other (the end-to-end test loads the files).
TEST(ShippedTemplates, SampleScreenFilesHoldTheBuiltDesigns) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.dat);
    FreshEditor();
    s.build();
    // A broken builder fails here and not as a byte mismatch below.
    ASSERT_EQ(CheckModelInvariants(), "");
    std::string bytes;
    ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
    // A change to a builder in samples.h needs the same change in its .dat file, and the reverse.
    EXPECT_EQ(bytes, ReadFileBytes(kDir + s.dat));
  }
}

TEST(ShippedTemplates, EveryShippedTemplateIsATemplate) {
  for (const char* name : {"dbase.tem", "c-table.tem", "xbase.tem"}) {
    TemplateLines t;
    EXPECT_EQ(LoadTemplate(kDir + name, t), TemplateLoad::Loaded) << name;
  }
}
