// Shared by the benches: timing that can be trusted on a machine that other jobs share. Ours and the
// reference run interleaved in one process (A B A B ...), so that a burst of load from elsewhere falls on
// both alike; each is timed many times, and the median is printed with its spread (the quartiles and the
// extremes), beside a line with the machine's load. A ratio of two medians from one such run is the
// figure a bench reports.
//
//   TInterleavedBench bench;
//   bench.Add("grab", [&] { grabber.GrabNow(0); });
//   bench.Add("bitblt", [&] { BlitOnce(); });
//   bench.Run(/*rounds*/ 31, /*minimumSeconds*/ 0.02);
//   PrintMachineLoad();
//   PrintSummary("grab ms", bench.Summary("grab"));
//   PrintRatio("grab/bitblt", bench.Summary("grab"), bench.Summary("bitblt"));
//
// Header only and portable: the Windows benches (under Wine) and native ones share it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bench {

inline double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The median with its spread, of a set of timings (or of any per-run figure).
struct TSummary {
    double Median = 0;
    double LowerQuartile = 0;
    double UpperQuartile = 0;
    double Min = 0;
    double Max = 0;
    size_t Count = 0;
};

// Linear interpolation between the closest ranks: the same figures as Python's statistics.quantiles
// with method "inclusive", which the shell side uses.
inline double Quantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty())
        return 0;
    const double position = q * double(sorted.size() - 1);
    const size_t below = size_t(position);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (position - double(below));
}

inline TSummary Summarize(std::vector<double> values)
{
    TSummary summary;
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    summary.Median = Quantile(values, 0.5);
    summary.LowerQuartile = Quantile(values, 0.25);
    summary.UpperQuartile = Quantile(values, 0.75);
    summary.Min = values.front();
    summary.Max = values.back();
    summary.Count = values.size();
    return summary;
}

// "12.345 (IQR 12.100..12.600, min..max 11.900..14.200, n 31)"
inline std::string FormatSummary(const TSummary& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "%.3f (IQR %.3f..%.3f, min..max %.3f..%.3f, n %zu)", s.Median,
                  s.LowerQuartile, s.UpperQuartile, s.Min, s.Max, s.Count);
    return text;
}

// One line per figure, "NAME MEDIAN (spread)": a run script picks the median as the second field.
inline void PrintSummary(const char* name, const TSummary& summary)
{
    std::printf("%s %s\n", name, FormatSummary(summary).c_str());
}

// The ratio of two medians, with the spread of the per-round ratios when both sets came from the same
// rounds (the same count): "NAME RATIO (per-round IQR a..b)".
inline void PrintRatio(const char* name, const std::vector<double>& ours, const std::vector<double>& reference)
{
    const TSummary a = Summarize(ours);
    const TSummary b = Summarize(reference);
    if (b.Median <= 0) {
        std::printf("%s -\n", name);
        return;
    }
    if (ours.size() == reference.size()) {
        std::vector<double> perRound;
        for (size_t i = 0; i < ours.size(); ++i)
            if (reference[i] > 0)
                perRound.push_back(ours[i] / reference[i]);
        const TSummary r = Summarize(perRound);
        std::printf("%s %.3f (per-round IQR %.3f..%.3f)\n", name, a.Median / b.Median, r.LowerQuartile,
                    r.UpperQuartile);
        return;
    }
    std::printf("%s %.3f\n", name, a.Median / b.Median);
}

// "machine: load 3.91 3.92 4.40 (1, 5, 15 min), 6 cores": the load average comes from the host's
// /proc (through Wine's drive of the root under Windows); where there is none, it says so.
inline void PrintMachineLoad()
{
#ifdef _WIN32
    const char* path = "Z:\\proc\\loadavg";
#else
    const char* path = "/proc/loadavg";
#endif
    double one = 0, five = 0, fifteen = 0;
    bool known = false;
    if (std::FILE* file = std::fopen(path, "r")) {
        known = std::fscanf(file, "%lf %lf %lf", &one, &five, &fifteen) == 3;
        std::fclose(file);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    if (known)
        std::printf("machine: load %.2f %.2f %.2f (1, 5, 15 min), %u cores\n", one, five, fifteen, cores);
    else
        std::printf("machine: load unknown, %u cores\n", cores);
}

// Cases timed in rounds: each round times every case once, in the order added, so that ours and the
// reference alternate. A case's time in a round is the mean over as many back-to-back calls as fill
// `minimumSeconds` (at least one), which keeps the clock's grain out of short calls; the count of calls
// is fixed from a first, untimed warm-up so that every round times the same work.
class TInterleavedBench {
public:
    void Add(std::string name, std::function<void()> step)
    {
        m_cases.push_back({std::move(name), std::move(step), 1, {}});
    }

    void Run(int rounds, double minimumSeconds)
    {
        for (TCase& item : m_cases) {
            const double start = NowSeconds();
            item.Step();
            const double once = NowSeconds() - start;
            item.Calls = once > 0 ? std::max(1, int(minimumSeconds / once)) : 1;
        }
        for (int round = 0; round < rounds; ++round)
            for (TCase& item : m_cases) {
                const double start = NowSeconds();
                for (int call = 0; call < item.Calls; ++call)
                    item.Step();
                item.Seconds.push_back((NowSeconds() - start) / item.Calls);
            }
    }

    // Seconds per call of the named case, one figure per round.
    std::vector<double> Seconds(const std::string& name) const
    {
        for (const TCase& item : m_cases)
            if (item.Name == name)
                return item.Seconds;
        return {};
    }

    std::vector<double> Milliseconds(const std::string& name) const
    {
        std::vector<double> values = Seconds(name);
        for (double& value : values)
            value *= 1000.0;
        return values;
    }

private:
    struct TCase {
        std::string Name;
        std::function<void()> Step;
        int Calls;
        std::vector<double> Seconds;
    };
    std::vector<TCase> m_cases;
};

}  // namespace bench
