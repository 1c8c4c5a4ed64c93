// main's property list and terminology: what an editor reads back, and
// refusals of damaged bytes.
#include <gtest/gtest.h>

#include "host/filter/filter_params.h"
#include "host/filter/property_list.h"

namespace canvora::host::filter {
namespace {

TEST(PropertyList, AnEditorReadsAFilterOfItsCategoryWithItsEntryPoint) {
    const std::vector<std::uint8_t> bytes = EncodeProperties(FilterProperties());
    const auto properties = DecodeProperties(bytes);
    ASSERT_TRUE(properties);
    ASSERT_EQ(properties->size(), 8u);
    // The vectors compare vendor, key and data in order, so the round trip must also preserve the
    // properties' positions.
    EXPECT_EQ(*properties, FilterProperties());
    for (const Property& p : *properties) EXPECT_EQ(p.vendor, kVendor);
    EXPECT_EQ(PropertyText(*properties, kEntryPointKey), "ENTRYPOINT");
    // The index relies on FilterProperties placing the category third, just as back() below relies
    // on the filter cases being last.
    const Property& category = (*properties)[2];
    EXPECT_EQ(category.key, kCategoryKey);
    // The first byte is the length, 15 for this text, and is left out of the comparison.
    EXPECT_EQ(std::string(category.data.begin() + 1, category.data.end()), "Canvora Atelier");
    EXPECT_EQ(category.data[0], 15);
    const Property& cases = properties->back();
    EXPECT_EQ(cases.data, (std::vector<std::uint8_t>{1, 1, 3, 0, 1, 1, 3, 0, 1, 1, 3, 0, 4, 1, 3, 0, 4, 1, 3, 0, 4,
                                                      1, 3, 0, 4, 1, 3, 0}));
    EXPECT_EQ(bytes.size() % 4, 0u);

    // Cut anywhere, or given a count it cannot hold, the list is refused.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeProperties(std::span(bytes.data(), cut))) << cut;
    std::vector<std::uint8_t> lying = bytes;
    // Bytes 4 to 7 hold the count, lowest byte first: 8 becomes 0x7F0000FF, far more than the
    // list's size divided by 16.
    lying[4] = 0xFF;
    lying[7] = 0x7F;
    EXPECT_FALSE(DecodeProperties(lying));
    std::vector<std::uint8_t> longer = bytes;
    // The list header takes 8 bytes and the length lies 12 bytes into the property header; adding
    // 3 reaches its highest byte, which turns 4 into 0x7F000004.
    longer[8 + 12 + 3] = 0x7F;  // the first property's length, beyond the list
    EXPECT_FALSE(DecodeProperties(longer));
}

TEST(PropertyList, TheTerminologyNamesTheSevenRecordedSettings) {
    const Terminology t = FilterTerminology();
    const std::vector<std::uint8_t> bytes = EncodeTerminology(t);
    const auto back = DecodeTerminology(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->suiteName, "KaPlugin");
    EXPECT_EQ(back->eventName, "CanvoraAtelier");
    ASSERT_EQ(back->parameters.size(), 7u);
    EXPECT_EQ(back->parameters[0].key, FourChars("pSca"));
    EXPECT_EQ(back->parameters[0].description, "ka scale");
    EXPECT_EQ(back->parameters[6].key, kKeyMaterial);
    EXPECT_EQ(back->parameters[6].description, "ka material");
    for (const TerminologyParameter& p : back->parameters) EXPECT_EQ(p.type, kTypeInteger);
    // A cut inside the last description fails as well, because its length byte still promises the
    // full text.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeTerminology(std::span(bytes.data(), cut))) << cut;
}

}  // namespace
}  // namespace canvora::host::filter
