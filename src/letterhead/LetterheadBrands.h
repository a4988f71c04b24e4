#pragma once
// The three appliance brands whose pre-printed service forms the program fills in: what each
// brand's layout settings screen shows and under which keys its layout is stored.

#include <array>
#include <string>
#include <string_view>

#include "service_print/LetterheadPrint.h"

namespace kavorin::letterhead {

using service_print::LetterheadBrand;

struct BrandInfo {
    LetterheadBrand brand;
    std::string_view name;          // in the window caption
    std::string_view keyPrefix;     // of the layout's keys in `tblgeneltan`
    std::string_view sampleBrand;   // the preview's brand
    std::string_view sampleSerial;  // the preview's serial number
    std::string_view sampleModel;   // the preview's model
};

inline constexpr std::array<BrandInfo, 3> kBrands = {{
    {LetterheadBrand::Selvara, "Selvara", "ASF1_", "SELVARA", "CSN-112233", "SLV 7200 TX"},
    {LetterheadBrand::Norvel, "Norvel", "ASF2_", "NORVEL", "CSN-112233", "NV 1450 D"},
    {LetterheadBrand::Tovesk, "Tovesk", "ASF3_", "TOVESK", "1382-1141-1910", "TVK 820 E"},
}};

inline const BrandInfo& Brand(LetterheadBrand brand) {
    return kBrands[static_cast<std::size_t>(brand) - 1];
}

// The key of element i (1 to 25) of a layout family: "ASF2_" "UST_" "7".
std::string LayoutKey(LetterheadBrand brand, std::string_view family, int i);

}  // namespace kavorin::letterhead
