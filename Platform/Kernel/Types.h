#pragma once
// The fixed-width types and result codes that the framework's design is written in.
// Result codes are 32-bit signed values in the HRESULT manner: negative means failure.
#include <cstdint>

using ORVORESULT = int32_t;

constexpr ORVORESULT S_OK = 0;
constexpr ORVORESULT S_FALSE = 1;
constexpr ORVORESULT E_FAIL = static_cast<ORVORESULT>(0x80004005u);
constexpr ORVORESULT E_INVALIDARG = static_cast<ORVORESULT>(0x80070057u);
constexpr ORVORESULT E_NOTIMPL = static_cast<ORVORESULT>(0x80004001u);
constexpr ORVORESULT E_OUTOFMEMORY = static_cast<ORVORESULT>(0x8007000Eu);
constexpr ORVORESULT E_POINTER = static_cast<ORVORESULT>(0x80004003u);
constexpr ORVORESULT E_ACCESSDENIED = static_cast<ORVORESULT>(0x80070005u);

constexpr bool SUCCEEDED(ORVORESULT result) { return result >= 0; }
constexpr bool FAILED(ORVORESULT result) { return result < 0; }

// Results of waiting on an event or a thread.
constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;
constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// Message-box results.
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;
