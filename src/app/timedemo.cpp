#include "app/timedemo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Percentile99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

TimedemoStats::TimedemoStats() : last(std::chrono::steady_clock::now()) {}

void TimedemoStats::FrameDone(int position) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    if (position >= 0 && position < static_cast<int>(frameMs.size())) {
        frameMs[position].push_back(ms);
    }
}

void TimedemoStats::Print(std::FILE* out) const {
    std::vector<double> all;
    for (size_t part = 0; part < frameMs.size(); ++part) {
        const auto& times = frameMs[part];
        std::fprintf(out, "part %zu frames %zu mean_ms %.3f p99_ms %.3f\n", part + 1, times.size(),
                     Mean(times), Percentile99(times));
        all.insert(all.end(), times.begin(), times.end());
    }
    const double mean = Mean(all);
    std::fprintf(out, "total frames %zu mean_ms %.3f fps %.1f\n", all.size(), mean,
                 mean > 0.0 ? 1000.0 / mean : 0.0);
}
