#include "plotter/samplesahead.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/evaluator.h"

namespace quorvane::plotter {

namespace {

// Samples a helper or the sampler takes at a time: long enough that taking one costs little,
// short enough that the sampler rarely waits at the start.
constexpr std::size_t kBlockSize = 32;

// Below this many samples starting threads costs more than it saves.
constexpr std::size_t kShortestRun = 256;

constexpr unsigned kMostThreads = 8;

// Notes whether an evaluation showed a message.
class NoticingSink final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view) override { shown = true; }
    bool shown = false;
};

}  // namespace

// An evaluator of its own for working ahead, with the run's angle answer.
struct SamplesAhead::Worker {
    explicit Worker(AngleUnit unit) : evaluator(sink, [unit] { return unit; }) {}
    NoticingSink sink;
    Evaluator evaluator;
};

void WrittenRegisters::Clear(EvaluatorState& state) {
    WrittenRegisters{}.Into(state);
}

WrittenRegisters WrittenRegisters::Of(const EvaluatorState& state) {
    return {state.OperandX, state.OperandY, state.ResultValue, state.LeftOperandLength,
            state.RightOperandLength};
}

void WrittenRegisters::Over(WrittenRegisters& earlier) const {
    if (!std::isnan(OperandX)) earlier.OperandX = OperandX;
    if (!std::isnan(OperandY)) earlier.OperandY = OperandY;
    if (!std::isnan(ResultValue)) earlier.ResultValue = ResultValue;
    if (LeftOperandLength >= 0) earlier.LeftOperandLength = LeftOperandLength;
    if (RightOperandLength >= 0) earlier.RightOperandLength = RightOperandLength;
}

void WrittenRegisters::Into(EvaluatorState& state) const {
    state.OperandX = OperandX;
    state.OperandY = OperandY;
    state.ResultValue = ResultValue;
    state.LeftOperandLength = LeftOperandLength;
    state.RightOperandLength = RightOperandLength;
}

namespace {

// The processors this process may run on: a container or `taskset` may allow fewer than the
// machine has.
unsigned UsableProcessors() {
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

unsigned SamplesAhead::HelpersFor(std::size_t count) {
    const unsigned processors = std::min(UsableProcessors(), kMostThreads);
    return count < kShortestRun || processors < 2 ? 0 : processors - 1;
}

SamplesAhead::SamplesAhead(const Substitution& substitution, std::span<const double> xs,
                           AngleUnit unit, unsigned helpers)
    : substitution_(substitution), xs_(xs), unit_(unit), samples_(xs_.size()) {
    if (helpers == 0) return;
    blockCount_ = (xs_.size() + kBlockSize - 1) / kBlockSize;
    blocks_ = std::make_unique<std::atomic<Block>[]>(blockCount_);
    for (std::size_t b = 0; b < blockCount_; ++b)
        blocks_[b].store(Block::Free, std::memory_order_relaxed);
    helpers_.reserve(helpers);
    for (unsigned h = 0; h < helpers; ++h) {
        try {
            helpers_.emplace_back([this] {
                Worker worker(unit_);
                while (WorkAhead(worker)) {
                }
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer helpers, the sampler does the rest
        }
    }
}

SamplesAhead::~SamplesAhead() {
    stop_.store(true, std::memory_order_relaxed);
    for (std::thread& helper : helpers_)
        helper.join();
}

bool SamplesAhead::Claim(std::size_t block, Block by) {
    Block free = Block::Free;
    return blocks_[block].compare_exchange_strong(free, by, std::memory_order_acq_rel);
}

bool SamplesAhead::WorkAhead(Worker& worker) {
    const std::size_t block = nextBlock_.fetch_add(1, std::memory_order_relaxed);
    if (block >= blockCount_) return false;
    if (!Claim(block, Block::Ahead)) return true;
    const std::size_t end = std::min((block + 1) * kBlockSize, xs_.size());
    for (std::size_t i = block * kBlockSize; i < end; ++i) {
        // Nobody waits for this block once the run is over.
        if (stop_.load(std::memory_order_relaxed)) return false;
        worker.sink.shown = false;
        WrittenRegisters::Clear(worker.evaluator.State());
        try {
            const double value =
                ParseNumber(worker.evaluator.EvaluateExpression(substitution_.With(xs_[i])));
            if (!worker.sink.shown)
                samples_[i] = SampleAhead{value, WrittenRegisters::Of(worker.evaluator.State())};
        } catch (...) {
            // Left for the sampler, whose own evaluation fails as a run without helpers does.
        }
    }
    blocks_[block].store(Block::Done, std::memory_order_release);
    blocks_[block].notify_all();
    return true;
}

std::optional<SampleAhead> SamplesAhead::Take(std::size_t i) {
    if (blockCount_ == 0) return std::nullopt;
    std::atomic<Block>& block = blocks_[i / kBlockSize];
    Block state = block.load(std::memory_order_acquire);
    if (state == Block::Free && Claim(i / kBlockSize, Block::Sampler)) return std::nullopt;
    for (state = block.load(std::memory_order_acquire); state == Block::Ahead;
         state = block.load(std::memory_order_acquire)) {
        if (sampler_ == nullptr) sampler_ = std::make_unique<Worker>(unit_);
        if (!WorkAhead(*sampler_)) block.wait(Block::Ahead, std::memory_order_acquire);
    }
    if (state == Block::Sampler) return std::nullopt;
    return samples_[i];
}

}  // namespace quorvane::plotter
