// The message boxes a test makes the game show, kept instead of logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// While it lives, each box's text is kept; one capture at a time. Given a flag, every box is
// expected to carry it.
class MessageBoxCapture {
public:
    static constexpr int32_t kAnyFlag = -1;

    explicit MessageBoxCapture(int32_t onlyFlag = kAnyFlag);
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    static void Record(const char* text, int16_t flag);

    int32_t onlyFlag_;
    std::vector<std::string> texts_;
};
