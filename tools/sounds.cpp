// Sound synthesis: partials, sweeps and filtered noise under envelopes, faded at both ends.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace quelb_tools {

namespace {

constexpr double PI = 3.14159265358979;
constexpr double FADE_IN_S = 0.003;   // long enough to hide the start click
constexpr double FADE_OUT_S = 0.015;
constexpr double FULL_SCALE = 32767.0;

// A small deterministic noise source, so every build makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t state_;
};

// A signal over `seconds`, given sample by sample as a function of time.
std::vector<double> render(double seconds, const std::function<double(double)>& signal) {
    std::vector<double> out(static_cast<size_t>(seconds * SOUND_RATE));
    for (size_t i = 0; i < out.size(); i++) out[i] = signal(static_cast<double>(i) / SOUND_RATE);
    return out;
}

double decay(double t, double time_constant) { return std::exp(-t / time_constant); }

// Phase-accumulating oscillator for sweeps: the phase is the integral of the frequency.
class Sweep {
public:
    double sine(double frequency) {
        phase_ += 2 * PI * frequency / SOUND_RATE;
        return std::sin(phase_);
    }
    double square(double frequency, double softness) {
        // A rounded square: tanh of a sine, harsher as softness drops.
        return std::tanh(sine(frequency) / softness) / std::tanh(1.0 / softness);
    }

private:
    double phase_ = 0;
};

// Fades both ends, then scales so that the loudest sample sits at `peak` of full scale.
std::vector<int16_t> finish(std::vector<double> s, double peak) {
    size_t fade_in = static_cast<size_t>(FADE_IN_S * SOUND_RATE);
    size_t fade_out = static_cast<size_t>(FADE_OUT_S * SOUND_RATE);
    for (size_t i = 0; i < s.size(); i++) {
        double g = 1.0;
        if (i < fade_in) g *= 0.5 - 0.5 * std::cos(PI * i / fade_in);
        size_t from_end = s.size() - 1 - i;
        if (from_end < fade_out) g *= 0.5 - 0.5 * std::cos(PI * from_end / fade_out);
        s[i] *= g;
    }
    double loudest = 0;
    for (double v : s) loudest = std::max(loudest, std::abs(v));
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); i++)
        out[i] = static_cast<int16_t>(std::lround(s[i] / loudest * peak * FULL_SCALE));
    return out;
}

// One-pole low-pass over a buffer, cutoff in Hz.
void low_pass(std::vector<double>& s, double cutoff) {
    double a = 1 - std::exp(-2 * PI * cutoff / SOUND_RATE);
    double y = 0;
    for (double& v : s) {
        y += a * (v - y);
        v = y;
    }
}

std::vector<int16_t> paddle_sound() {
    // A rubbery "bop": a low tone that drops a little in pitch.
    Sweep osc, over;
    auto s = render(0.16, [&](double t) {
        double f = 260 + 120 * decay(t, 0.02);
        return (osc.sine(f) + 0.3 * over.sine(2 * f)) * decay(t, 0.045);
    });
    return finish(s, 0.85);
}

std::vector<int16_t> wall_sound() {
    // A dry, woody knock.
    Noise noise(11);
    Sweep osc;
    auto s = render(0.08, [&](double t) {
        return (osc.sine(720) * 0.8 + noise.next() * 0.5 * decay(t, 0.003)) * decay(t, 0.018);
    });
    return finish(s, 0.9);
}

std::vector<int16_t> bomb_sound() {
    // A deep explosion: noise through a closing low-pass (bright crack, dark rumble) over a
    // falling sub-bass thump, softly saturated.
    Noise noise(23);
    Sweep thump;
    double y1 = 0, y2 = 0;
    auto s = render(0.95, [&](double t) {
        double cutoff = 250 + 2600 * std::exp(-t * 9);
        double a = 1 - std::exp(-2 * PI * cutoff / SOUND_RATE);
        y1 += a * (noise.next() - y1);
        y2 += a * (y1 - y2);
        double burst = y2 * 3.0 * (decay(t, 0.22) + 0.15 * decay(t, 0.6));
        double body = thump.sine(38 + 60 * std::exp(-t * 6)) * decay(t, 0.28);
        return std::tanh(body + burst);
    });
    return finish(s, 0.8);
}

std::vector<int16_t> brick_sound() {
    // A bright glassy "ting"; the game raises its pitch with the brick type.
    Sweep a, b, c;
    auto s = render(0.22, [&](double t) {
        return (a.sine(1046.5) + 0.45 * b.sine(2093) * decay(t, 0.03) + 0.2 * c.sine(3140)) * decay(t, 0.06);
    });
    return finish(s, 0.9);  // played at a quarter volume: it is the most frequent sound
}

std::vector<int16_t> armoured_sound() {
    // A ringing clang: inharmonic partials, as from a struck metal plate.
    const double partials[] = {523, 1187, 1762, 2573};
    const double weights[] = {1.0, 0.6, 0.45, 0.3};
    Sweep osc[4];
    Noise noise(37);
    auto s = render(0.4, [&](double t) {
        double v = 0;
        for (int i = 0; i < 4; i++) v += weights[i] * osc[i].sine(partials[i]) * decay(t, 0.12 / (1 + i * 0.5));
        return v + noise.next() * 0.4 * decay(t, 0.004);
    });
    return finish(s, 0.8);
}

std::vector<int16_t> solid_sound() {
    // A heavy, dull thud on steel: low partials that die quickly, a dead knock on top.
    const double partials[] = {156, 371, 690};
    Sweep osc[3];
    Noise noise(41);
    auto s = render(0.25, [&](double t) {
        double v = 0;
        for (int i = 0; i < 3; i++) v += osc[i].sine(partials[i]) * decay(t, 0.07 / (1 + i)) / (1 + i);
        return v + noise.next() * 0.6 * decay(t, 0.006);
    });
    low_pass(s, 2500);
    return finish(s, 0.8);
}

std::vector<int16_t> broad_sound() {
    // Growing: a rising, widening chord sweep.
    Sweep a, b;
    auto s = render(0.5, [&](double t) {
        double f = 220 * std::pow(2.0, t * 3.2);
        double env = std::min(1.0, t / 0.05) * decay(t, 0.25);
        return (a.square(f, 0.6) * 0.6 + b.sine(f * 1.5) * 0.4) * env;
    });
    low_pass(s, 4000);
    return finish(s, 0.7);
}

std::vector<int16_t> laser_fire_sound() {
    // "Pew": a fast falling sweep.
    Sweep osc;
    auto s = render(0.14, [&](double t) {
        double f = 300 + 1900 * std::exp(-t * 28);
        return osc.square(f, 0.4) * decay(t, 0.05);
    });
    low_pass(s, 5000);
    return finish(s, 0.55);
}

std::vector<int16_t> laser_sound() {
    // Arming the guns: three rising beeps, the last one held.
    const double notes[] = {587, 880, 1175};
    Sweep osc;
    auto s = render(0.42, [&](double t) {
        int step = std::min(2, static_cast<int>(t / 0.08));
        double local = t - step * 0.08;
        double env = step < 2 ? decay(local, 0.03) : decay(local, 0.12);
        return osc.square(notes[step], 0.5) * env * std::min(1.0, local / 0.004);
    });
    low_pass(s, 5000);
    return finish(s, 0.6);
}

std::vector<int16_t> barrier_gone_sound() {
    // The way is open: a bright rising arpeggio with a shimmering tail.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    Sweep osc[4], shimmer[4];
    auto s = render(1.1, [&](double t) {
        double v = 0;
        for (int i = 0; i < 4; i++) {
            double start = i * 0.09;
            double local = t - start;
            double f = notes[i];
            double tone = osc[i].sine(f) + 0.3 * shimmer[i].sine(f * 2.003);
            if (local < 0) continue;
            v += tone * std::min(1.0, local / 0.01) * decay(local, 0.26);
        }
        return v * (1 + 0.15 * std::sin(2 * PI * 7 * t));
    });
    return finish(s, 0.8);
}

std::vector<int16_t> barrier_hit_sound() {
    // An electric zap: a buzzing low sawtooth with crackle, short.
    Noise noise(53);
    double phase = 0;
    auto s = render(0.18, [&](double t) {
        double f = 110 + 60 * decay(t, 0.03);
        phase += f / SOUND_RATE;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        return (saw * 0.7 + noise.next() * 0.35) * decay(t, 0.05);
    });
    low_pass(s, 3500);
    return finish(s, 0.85);
}

}  // namespace

std::vector<Sound> make_sounds() {
    return {
        {OBJ_SND_PADDLE, paddle_sound()},
        {OBJ_SND_WALL, wall_sound()},
        {OBJ_SND_BOMB, bomb_sound()},
        {OBJ_SND_BRICK, brick_sound()},
        {OBJ_SND_ARMOURED, armoured_sound()},
        {OBJ_SND_SOLID, solid_sound()},
        {OBJ_SND_BROAD, broad_sound()},
        {OBJ_SND_LASER_FIRE, laser_fire_sound()},
        {OBJ_SND_LASER, laser_sound()},
        {OBJ_SND_BARRIER_GONE, barrier_gone_sound()},
        {OBJ_SND_BARRIER_HIT, barrier_hit_sound()},
    };
}

void save_wav(const std::vector<int16_t>& samples, int rate, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) out.put(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; i++) out.put(static_cast<char>(v >> (8 * i))); };
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
}

}  // namespace quelb_tools
