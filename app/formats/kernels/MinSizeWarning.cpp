/*
 * Puts both sizes into a fixed message as given; the second line starts with two tabs.
 */
#include "formats/kernels/MinSizeWarning.h"

namespace qor::formats {

std::string MinSizeWarning(std::string_view size, std::string_view required)
{
    return "Error: File is " + std::string(size) + " bytes long.\r\n\t\tIt must be at least " + std::string(required)
        + " bytes big.";
}

}  // namespace qor::formats
