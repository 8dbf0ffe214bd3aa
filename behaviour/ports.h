// What the drill is handed besides its windows: the settings it starts
// with and the place each judgement goes. Each shell hands in its own.
#pragma once

#include "engine/diagnosis.h"
#include "engine/engine.h"
#include "engine/mastery.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <utility>

namespace pomurako {

// What the practice window starts with. Grows with the start options; the
// defaults are the drill as it is with none given.
struct StartSettings {
    bool mute = false;  // no sound at all
    bool write = true;  // a finger or a pen may write digits in the squares
    std::string child;  // whose records these are; "" for the default child
    // Items selected in the kind, range and carry choices at start; none:
    // as the window has them.
    std::optional<std::int32_t> kind;
    std::optional<std::int32_t> range;
    std::optional<std::int32_t> carry;
    bool lock = false;       // the three choices greyed, still readable
    std::int32_t count = 0;  // problems in a set; 0: no end
    // Mistake codes (engine/diagnosis.h) to revisit, about one problem in
    // three; empty: ordinary draws only.
    std::vector<std::string> review;
    // おまかせ: before each problem the three choices are set to what the
    // mastery model picks from `history`, the child's records oldest first,
    // and each judgement made since; the choices stay locked.
    bool autoPick = false;
    std::vector<mastery::Observation> history;
    bool hint = false;  // a wrong verdict frames its column and says what to look at
    std::string inWords;  // the options in plain Japanese, for the records
};

class Settings {
public:
    virtual ~Settings() = default;
    virtual StartSettings Start() const = 0;
};

// The settings the program was started with.
class GivenSettings final : public Settings {
public:
    explicit GivenSettings(StartSettings start) : start_(std::move(start)) {}
    StartSettings Start() const override { return start_; }

private:
    StartSettings start_;
};

// No options given: the drill as it is.
class DefaultSettings final : public Settings {
public:
    StartSettings Start() const override { return {}; }
};

enum class Outcome : std::uint8_t { Right, Wrong, Shown };

// One judgement, or one look at the model answer, of the problem on screen.
struct JudgementRecord {
    Arithmetic Operation = Arithmetic::Addition;
    PlaceRow UpperNumber;
    PlaceRow LowerNumber;
    PlaceRow AnswerDigits;
    PlaceRow EnteredAnswer;
    MarkRow EnteredCorrections;
    StrikeRow StrikeMarks;
    Outcome Result = Outcome::Wrong;
    bool MarksRight = false;
    // No judgement of this problem came before it.
    bool FirstJudgement = false;
    std::string Child;
    std::string Settings;  // the start options in words; "" when none were given
    std::string Time;  // local time with offset, 2026-12-16T09:05:31+09:00
    double Seconds = 0;  // since the problem was posed
    // Made already when the drill diagnosed this judgement for its hint;
    // the record then keeps that one.
    std::optional<Diagnosis> Diagnosed;
};

// The time of day for records and the time a problem takes.
class Clock {
public:
    virtual ~Clock() = default;
    // Local time with its offset from UTC, to the second.
    virtual std::string LocalTime() const = 0;
    // Seconds on a clock that never goes back.
    virtual double Seconds() const = 0;
};

// The device's clocks.
class SystemClock final : public Clock {
public:
    std::string LocalTime() const override;
    double Seconds() const override;
};

class Records {
public:
    virtual ~Records() = default;
    // Keeps the record before returning, or has said why it could not;
    // the drill goes on either way.
    virtual void Add(const JudgementRecord& record) = 0;
};

// No store yet: each judgement is let go.
class NoRecords final : public Records {
public:
    void Add(const JudgementRecord&) override {}
};

}  // namespace pomurako
