// How the game answers STRING_TO_INT (sim/natives/strings.cpp): as its
// documentation says (true on success, -999 for a text it refuses), or as
// the simulated game answered before (0 on success, the out-value kept on
// failure), for scenarios written against that answer.
#pragma once

namespace sim {

struct Strings {
    enum class StringToInt { TrueOnSuccess, ZeroOnSuccess };
    StringToInt stringToInt = StringToInt::TrueOnSuccess;
};

}  // namespace sim
