#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The logic and drawing times of the last frames, for the benchmark that compares the browser
/// build with the desktop (bench/web/frame_times.mjs reads them through the page). Bounded: the
/// oldest frame gives way once `capacity` frames are held. Main thread only.
class FrameTimingRecord {
public:
    explicit FrameTimingRecord(std::size_t capacity) : capacity_(capacity) {}

    /// One frame's times, in seconds.
    void add(double logicSeconds, double drawSeconds);
    /// Empties the record (the benchmark starts after the warm-up).
    void clear();
    std::size_t size() const { return logic_.size(); }
    /// {"logic":[ms, ...],"draw":[ms, ...]}, oldest frame first.
    std::string toJson() const;

private:
    std::size_t capacity_;
    std::size_t next_ = 0;  // where the next frame goes once the record is full
    std::vector<double> logic_;
    std::vector<double> draw_;
};
