#pragma once

#include <string>

namespace matwise::app {

// The demo academy's logo: a small PNG drawn here (a belt across a disc),
// so the demo needs no image files or libraries.
std::string demo_logo_png();

}  // namespace matwise::app
