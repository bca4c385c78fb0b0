/*
 * Keeps the newest frame times in two parallel ring buffers that share one write position, and
 * prints them as JSON.
 */
#include "FrameTimingRecord.h"

#include <cstdio>

void FrameTimingRecord::add(double logicSeconds, double drawSeconds) {
    if (logic_.size() < capacity_) {
        logic_.push_back(logicSeconds);
        draw_.push_back(drawSeconds);
        return;
    }
    logic_[next_] = logicSeconds;
    draw_[next_] = drawSeconds;
    next_ = (next_ + 1) % capacity_;
}

void FrameTimingRecord::clear() {
    logic_.clear();
    draw_.clear();
    next_ = 0;
}

std::string FrameTimingRecord::toJson() const {
    auto list = [this](const std::vector<double>& seconds) {
        std::string text = "[";
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            char number[32];
            // Once full, `next_` is the oldest entry; before that it is 0. With capacity 3, a
            // fourth frame overwrites slot 0 and the list reads slots 1, 2, 0.
            std::snprintf(number, sizeof number, "%s%.4f", i == 0 ? "" : ",",
                          seconds[(next_ + i) % seconds.size()] * 1000.0);
            text += number;
        }
        return text + "]";
    };
    return "{\"logic\":" + list(logic_) + ",\"draw\":" + list(draw_) + "}";
}
