// The index of listed output names: many files of one name, the counter rule's worst case.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "Panel/UI/OutputNameIndex.h"

namespace Orvo::Testing {
namespace {

bool IsDigitsThenWav(const std::string& name) {
    if (name.size() < 5 || name.substr(name.size() - 4) != ".wav") {
        return false;
    }
    return name.find_first_not_of("0123456789") == name.size() - 4;
}

// A name of digits only grows with every counter; thousands of copies still get names of their own, each a
// file name of at most 255 bytes, the counter always at its end.
TEST(OutputNameIndex, ThousandsOfCopiesOfAnAllDigitNameGetDistinctNamesThatFit) {
    OutputNameIndex index;
    std::unordered_set<std::string> seen;
    std::vector<std::string> names;
    for (int copy = 0; copy < 2000; ++copy) {
        const WString name = index.MakeUnique(WString(u"01.wav"));
        index.Add(name);
        names.push_back(name.ToUTF8().GetString());
        EXPECT_TRUE(seen.insert(names.back()).second) << names.back();
        EXPECT_LE(names.back().size(), 255u);
        EXPECT_TRUE(IsDigitsThenWav(names.back())) << names.back();
        const std::string counter = std::to_string(copy) + ".wav";
        EXPECT_TRUE(copy == 0 || names.back().compare(names.back().size() - counter.size(), counter.size(), counter) == 0)
            << "the counter ends the name: " << names.back();
    }
    EXPECT_EQ(names[1], "011.wav");
    EXPECT_EQ(names[2], "0112.wav");
    EXPECT_EQ(names[3], "01123.wav");
}

}  // namespace
}  // namespace Orvo::Testing
