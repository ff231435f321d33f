#pragma once

// The samples of one expression worked out ahead, in blocks, on helper threads while the sampler
// takes them in order on its own thread (and works ahead too rather than wait). Whoever works
// ahead has an evaluator of its own, answering the angle question as the sampler's evaluator
// answered it when the run began (the user cannot change the unit during a run). A sample that
// fails there, or whose evaluation shows a message, is left to the sampler, which evaluates it
// again on the one evaluator: its message and the stop then come exactly as in a run without
// helpers.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/evaluator.h"
#include "plotter/substitution.h"

namespace quorvane::plotter {

// The registers one evaluation wrote, so that a run can leave the evaluator's registers as a run
// on it alone would, whichever thread evaluated each sample. An evaluation never writes NaN or a
// negative length, which stand for "not written".
struct WrittenRegisters {
    double OperandX = std::numeric_limits<double>::quiet_NaN();
    double OperandY = std::numeric_limits<double>::quiet_NaN();
    double ResultValue = std::numeric_limits<double>::quiet_NaN();
    int LeftOperandLength = -1;
    int RightOperandLength = -1;

    // Marks the registers of `state` as not written, before an evaluation.
    static void Clear(EvaluatorState& state);
    // The registers of `state`: after Clear and an evaluation, what the evaluation wrote.
    static WrittenRegisters Of(const EvaluatorState& state);
    // Each register written here replaces the one in `earlier`.
    void Over(WrittenRegisters& earlier) const;
    // All five into `state`.
    void Into(EvaluatorState& state) const;
};

struct SampleAhead {
    double value;
    WrittenRegisters registers;
};

class SamplesAhead {
  public:
    // The helpers a run of `count` samples is worth on this machine: none for a short run or a
    // single processor.
    static unsigned HelpersFor(std::size_t count);

    // `xs` are the samples' x, in order; the substitution and xs outlive this.
    SamplesAhead(const Substitution& substitution, std::span<const double> xs, AngleUnit unit,
                 unsigned helpers);
    // Stops the helpers and waits for them.
    ~SamplesAhead();
    SamplesAhead(const SamplesAhead&) = delete;
    SamplesAhead& operator=(const SamplesAhead&) = delete;

    // Sample i (0-based, taken in increasing order) when it was worked out ahead; nullopt when
    // the sampler is to evaluate it itself. While a helper is still at it, the sampler works
    // ahead on a later block too instead of only waiting.
    std::optional<SampleAhead> Take(std::size_t i);

  private:
    enum class Block : std::uint8_t { Free, Ahead, Done, Sampler };
    struct Worker;

    // Works out the next free block; false when none is left or the run is over.
    bool WorkAhead(Worker& worker);
    bool Claim(std::size_t block, Block by);

    const Substitution& substitution_;
    const std::span<const double> xs_;
    const AngleUnit unit_;
    std::vector<std::optional<SampleAhead>> samples_;  // nullopt: failed or showed a message
    std::unique_ptr<std::atomic<Block>[]> blocks_;
    std::size_t blockCount_ = 0;
    std::atomic<std::size_t> nextBlock_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> helpers_;
    std::unique_ptr<Worker> sampler_;  // the sampler's own, for working ahead while it waits
};

}  // namespace quorvane::plotter
