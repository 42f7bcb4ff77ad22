#pragma once
// The message of what a call throws, for tests that check the composed text of an error.
#include <exception>
#include <functional>
#include <string>

namespace OrvoTest {

// what() of the exception the call throws; "(nothing thrown)" when it returns.
inline std::string ThrownMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace OrvoTest
