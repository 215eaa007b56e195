#include "sounds/soundgen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/sounddrv.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SOUND_RATE;

using Wave = std::vector<float>;

// A small generator of our own: every sound has a fixed seed.
struct Random {
    explicit Random(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Signed() { return Uniform() * 2.0 - 1.0; }
    double Between(double a, double b) { return a + (b - a) * Uniform(); }
    uint32_t s;
};

size_t Frames(double seconds) {
    return size_t(std::max(0.0, seconds) * kRate + 0.5);
}

// Second-order filters after the usual cookbook forms.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Takes another filter's response and keeps this one's state.
    void Take(const Biquad& o) {
        b0 = o.b0;
        b1 = o.b1;
        b2 = o.b2;
        a1 = o.a1;
        a2 = o.a2;
    }
    void Set(double b0n, double b1n, double b2n, double a0, double a1n, double a2n) {
        b0 = b0n / a0;
        b1 = b1n / a0;
        b2 = b2n / a0;
        a1 = a1n / a0;
        a2 = a2n / a0;
    }
};

Biquad BandPass(double hz, double q) {
    Biquad f;
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q);
    f.Set(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    return f;
}

Biquad LowPass(double hz, double q = 0.707) {
    Biquad f;
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q),
                 c = std::cos(w);
    f.Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad HighPass(double hz, double q = 0.707) {
    Biquad f;
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q),
                 c = std::cos(w);
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

// A slowly wandering level between 0 and 1: a new random target about hz times a second,
// approached smoothly.
struct Wander {
    Wander(double hz, Random& r)
        : a(1 - std::exp(-2 * kPi * hz / kRate)), period(int(kRate / hz)), random(&r), y(r.Uniform()), z(y) {}
    double Run() {
        if (--hold <= 0) {
            target = random->Uniform();
            hold = period;
        }
        y += a * (target - y);
        z += a * (y - z);
        return z;
    }
    double a;
    int period;
    Random* random;
    double y, z, target = 0.5;
    int hold = 0;
};

void Add(Wave& w, const Wave& part, size_t at, double gain = 1.0) {
    if (w.size() < at + part.size()) w.resize(at + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) w[at + i] += float(part[i] * gain);
}

void AddAt(Wave& w, const Wave& part, double seconds, double gain = 1.0) {
    Add(w, part, Frames(seconds), gain);
}

void Normalise(Wave& w, double peak) {
    float most = 0;
    for (float v : w) most = std::max(most, std::fabs(v));
    if (most <= 0) return;
    const float scale = float(peak / most);
    for (float& v : w) v *= scale;
}

// Fades the first and last few milliseconds so that a one-shot starts and ends at silence.
void Edges(Wave& w, double seconds = 0.004) {
    const size_t n = std::min(Frames(seconds), w.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        w[i] *= g;
        w[w.size() - 1 - i] *= g;
    }
}

// A loop of n frames from n + fade frames of a continuing sound: its head is crossfaded with what
// follows its tail, so the last frame runs on into the first.
Wave Loop(const Wave& x, size_t n) {
    const size_t fade = x.size() - n;
    Wave out(x.begin(), x.begin() + long(n));
    for (size_t i = 0; i < fade; ++i) {
        const double t = double(i) / double(fade);
        out[i] = float(x[i] * std::sqrt(t) + x[n + i] * std::sqrt(1 - t));
    }
    return out;
}

std::vector<uint8_t> ToBytes(const Wave& w) {
    std::vector<uint8_t> out(w.size());
    for (size_t i = 0; i < w.size(); ++i)
        out[i] = uint8_t(std::clamp(128 + std::lround(w[i] * 127.0), 1L, 255L));
    return out;
}

double Decay(double t, double seconds) {
    return t < 0 ? 0 : std::exp(-t / seconds);
}

// ---- The match ----

// A referee's pea whistle: a trilled tone with breath, one blast per (start, length).
Wave Whistle(const std::vector<std::pair<double, double>>& blasts, double pitch, uint32_t seed) {
    Random r(seed);
    const double end = blasts.back().first + blasts.back().second + 0.05;
    Wave w(Frames(end), 0.0f);
    Biquad breath = BandPass(pitch, 4);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        double level = 0;
        for (auto [start, length] : blasts) {
            if (t < start || t > start + length) continue;
            level = std::max(level, std::min({1.0, (t - start) / 0.015, (start + length - t) / 0.03}));
        }
        const double trill = std::sin(2 * kPi * 38 * t);
        phase += 2 * kPi * pitch * (1 + 0.025 * trill) / kRate;
        const double tone = std::sin(phase) * (0.8 + 0.2 * trill);
        w[i] = float(level * (tone + 0.5 * breath.Run(r.Signed())));
    }
    Normalise(w, 0.85);
    return w;
}

// The ball struck: a thump that drops in pitch and a click; weight 0 (a touch) to 1 (a shot).
Wave Kick(double weight, uint32_t seed) {
    Random r(seed);
    Wave w(Frames(0.12 + 0.25 * weight), 0.0f);
    Biquad click = HighPass(1800);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        phase += 2 * kPi * (70 + 140 * Decay(t, 0.02)) / kRate;
        const double thump = std::sin(phase) * Decay(t, 0.03 + 0.06 * weight);
        const double snap = click.Run(r.Signed()) * Decay(t, 0.004 + 0.004 * weight);
        w[i] = float((0.4 + 0.6 * weight) * thump + (0.5 + 0.5 * weight) * snap);
    }
    Normalise(w, 0.45 + 0.45 * weight);
    Edges(w);
    return w;
}

// Struck metal or wood: inharmonic partials each with its own decay, over the strike's click.
Wave Ring(double base, const std::vector<std::pair<double, double>>& partials, double length, uint32_t seed) {
    Wave w = Kick(0.8, seed);
    w.resize(Frames(length), 0.0f);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (auto [ratio, decay] : partials)
            v += std::sin(2 * kPi * base * ratio * t) * Decay(t, decay) / ratio;
        w[i] += float(0.6 * v);
    }
    Normalise(w, 0.8);
    Edges(w);
    return w;
}

// The ball landing: a dull thud, harder ground brighter.
Wave Bounce(double hardness, uint32_t seed) {
    Random r(seed);
    Wave w(Frames(0.15), 0.0f);
    Biquad body = LowPass(500 + 2500 * hardness);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        w[i] = float(std::sin(2 * kPi * (120 + 80 * hardness) * t) * Decay(t, 0.035) +
                     body.Run(r.Signed()) * Decay(t, 0.008 + 0.01 * hardness));
    }
    Normalise(w, 0.4 + 0.3 * hardness);
    Edges(w);
    return w;
}

// A swish of noise through a band: the net, a slide, the ball flying past.
Wave Swish(double seconds, double hz, double q, double rise, uint32_t seed) {
    Random r(seed);
    Wave w(Frames(seconds), 0.0f);
    Biquad band = BandPass(hz, q);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate, shape = std::min(t / rise, 1.0) * Decay(t - rise, seconds / 4);
        w[i] = float(band.Run(r.Signed()) * shape);
    }
    Normalise(w, 0.6);
    Edges(w);
    return w;
}

Wave Joined(std::initializer_list<std::pair<Wave, double>> parts) {
    Wave w;
    for (const auto& [part, at] : parts) AddAt(w, part, at);
    Normalise(w, 0.85);
    Edges(w);
    return w;
}

// Each number holds what the match view plays it for: 1 a bounce, 4 a light touch, 5 the ball against
// the stands, 6 the goal frame, 7-11 kicks, 24-26 passes, 16-17, 27-28, 30 and 31 the referee's
// whistles, 0 the ball flying past. The others are spare sounds of the ground.
Wave IngameSound(int n) {
    const uint32_t seed = 1000 + uint32_t(n);
    switch (n) {
        case 0: return Swish(0.25, 4000, 2.0, 0.1, seed); // the ball flying past
        case 1: return Bounce(0.5, seed);
        case 2:
            return Joined(
                {{Kick(0.9, seed), 0.0}, {Swish(0.5, 2400, 1.0, 0.05, seed + 1), 0.12}}); // into the net
        case 3: return Ring(1400, {{1, 0.04}, {1.5, 0.03}}, 0.15, seed);         // a card from the pocket
        case 4: return Kick(0.15, seed);                                         // a touch
        case 5: return Ring(260, {{1, 0.3}, {2.1, 0.2}, {3.7, 0.1}}, 0.6, seed); // the ball against the stand
        case 6: return Ring(520, {{1, 0.5}, {2.76, 0.3}, {5.4, 0.15}, {8.9, 0.08}}, 0.9, seed); // the post
        case 7: return Kick(0.5, seed);
        case 8: return Kick(0.6, seed);
        case 9: return Kick(0.7, seed);
        case 10: return Kick(0.8, seed);
        case 11: return Kick(0.65, seed + 50);
        case 12: return Ring(430, {{1, 0.6}, {2.76, 0.35}, {5.4, 0.2}, {8.9, 0.1}}, 1.0, seed); // the bar
        case 13: return Ring(900, {{1, 0.07}, {1.9, 0.05}, {3.1, 0.03}}, 0.25, seed);           // a board
        case 14: return Swish(0.6, 2600, 1.2, 0.05, seed);                                      // the net
        case 15: return Swish(0.4, 900, 0.8, 0.08, seed);   // a sliding tackle
        case 16: return Whistle({{0.0, 0.25}}, 3100, seed); // spare whistles: no event of the play
        case 17: return Whistle({{0.0, 0.5}}, 3300, seed);  // blows them
        case 18:
            return Joined(
                {{Bounce(0.4, seed), 0.0}, {Bounce(0.3, seed + 1), 0.22}, {Bounce(0.2, seed + 2), 0.37}});
        case 19: return Swish(0.35, 1600, 1.5, 0.12, seed);                              // the keeper's dive
        case 20: return Joined({{Bounce(0.3, seed), 0.0}, {Kick(0.2, seed + 1), 0.01}}); // a catch
        case 21: return Joined({{Kick(0.6, seed), 0.0}, {Bounce(0.6, seed + 1), 0.02}}); // a punch
        case 22: return Joined({{Bounce(0.1, seed), 0.0}, {Bounce(0.15, seed + 1), 0.04}}); // bodies meeting
        case 23:
            return Joined(
                {{Bounce(0.05, seed), 0.0}, {Swish(0.3, 600, 0.7, 0.02, seed + 1), 0.02}}); // a fall
        case 24: return Kick(0.3, seed);                                                    // passes
        case 25: return Kick(0.35, seed);
        case 26: return Kick(0.4, seed);
        // The referee blows 27 or 28 as each throw-in, goal kick, corner or free kick is taken (and once
        // as a period ends), so they are one short blast; 30 sounds only at half and full time.
        case 27: return Whistle({{0.0, 0.3}}, 3050, seed);                          // a restart
        case 28: return Whistle({{0.0, 0.25}}, 2950, seed);                         // a restart
        case 29: return Whistle({{0.0, 0.12}, {0.18, 0.12}}, 3200, seed);           // a spare
        case 30: return Whistle({{0.0, 0.6}, {0.75, 0.6}, {1.5, 1.0}}, 3000, seed); // half and full time
        default: return Whistle({{0.0, 0.3}}, 3150, seed);                          // a stoppage, a kick-off
    }
}

// ---- The crowd ----

struct Vowel {
    double f1, f2;
};
constexpr Vowel kAh{700, 1220}, kOo{320, 870}, kEh{530, 1840}, kEe{290, 2250}, kOh{500, 900};

// Formants that move between two vowels as morph(t) goes from 0 to 1.
struct Formants {
    Formants(Vowel a, Vowel b) : from(a), to(b) {}
    double Run(double x, double mix) {
        if (--countdown <= 0) {
            countdown = 64;
            const double f1 = from.f1 + (to.f1 - from.f1) * mix, f2 = from.f2 + (to.f2 - from.f2) * mix;
            one.Take(BandPass(f1, 5));
            two.Take(BandPass(f2, 7));
        }
        return one.Run(x) + 0.6 * two.Run(x);
    }
    Vowel from, to;
    Biquad one, two;
    int countdown = 0;
};

// Many people on one vowel: buzzing voices, each a little off the pitch, through the formants.
Wave Voices(double seconds, int count, const std::function<double(double)>& pitch, Vowel a, Vowel b,
            const std::function<double(double)>& morph, const std::function<double(double)>& level,
            Random& r) {
    Wave w(Frames(seconds), 0.0f);
    const size_t voices = size_t(std::max(count, 1));
    std::vector<double> phase(voices), detune(voices), vibrato(voices);
    for (int v = 0; v < count; ++v) {
        phase[size_t(v)] = r.Uniform();
        detune[size_t(v)] = 1 + 0.04 * r.Signed();
        vibrato[size_t(v)] = r.Uniform() * 2 * kPi;
    }
    Formants formants(a, b);
    Biquad breath = HighPass(1500);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate, p = pitch(t);
        double buzz = 0;
        for (size_t v = 0; v < phase.size(); ++v) {
            phase[v] += p * detune[v] * (1 + 0.01 * std::sin(2 * kPi * 5.5 * t + vibrato[v])) / kRate;
            phase[v] -= std::floor(phase[v]);
            buzz += 2 * phase[v] - 1;
        }
        const double x = buzz / std::sqrt(double(count)) + 0.3 * breath.Run(r.Signed());
        w[i] = float(formants.Run(x, morph(t)) * level(t));
    }
    return w;
}

// The murmur of a crowd: bands of noise, each rising and falling like groups of people talking.
// density 0 (a few) to 1 (a full ground).
Wave Murmur(double seconds, double density, Random& r) {
    Wave w(Frames(seconds), 0.0f);
    const int groups = 3 + int(9 * density);
    for (int g = 0; g < groups; ++g) {
        const double q = r.Between(1.0, 2.5);
        const double hz = r.Between(250, 2600);
        Biquad band = BandPass(hz, q);
        Wander talk(r.Between(2.5, 6.0), r);
        Wander swell(0.4, r);
        const double gain = r.Between(0.6, 1.0);
        for (size_t i = 0; i < w.size(); ++i) {
            const double voices = talk.Run();
            const double surge = swell.Run();
            const double level = std::pow(voices, 2.0) * (0.5 + surge);
            w[i] += float(gain * level * band.Run(r.Signed()));
        }
    }
    Biquad air = LowPass(3500 + 2500 * density);
    for (float& v : w) v = float(air.Run(v));
    return w;
}

// Hands clapping: short bursts of noise, rate claps a second, louder where level(t) is.
Wave Claps(double seconds, double rate, const std::function<double(double)>& level, Random& r) {
    Wave w(Frames(seconds), 0.0f);
    const double expected = rate * seconds;
    for (int c = 0; c < int(expected); ++c) {
        const double at = r.Uniform() * seconds;
        const double q = r.Between(1.5, 3.0);
        const double hz = r.Between(900, 2600);
        Biquad band = BandPass(hz, q);
        const size_t start = Frames(at), length = Frames(0.03);
        const double gain = level(at) * r.Between(0.5, 1.0);
        for (size_t i = 0; i < length && start + i < w.size(); ++i)
            w[start + i] += float(gain * band.Run(r.Signed()) * Decay(double(i) / kRate, 0.006));
    }
    return w;
}

// A horn: odd harmonics of a pitch, blowing for a while.
Wave Horn(double seconds, double pitch, Random& r) {
    Wave w(Frames(seconds), 0.0f);
    const double wobble = r.Between(3, 6);
    Biquad tone = LowPass(2500);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate, p = pitch * (1 + 0.004 * std::sin(2 * kPi * wobble * t));
        double v = 0;
        for (int h = 1; h <= 9; h += 2) v += std::sin(2 * kPi * p * h * t) / h;
        const double level = std::min({1.0, t / 0.04, (seconds - t) / 0.08});
        w[i] = float(tone.Run(v) * level);
    }
    return w;
}

// A big drum, hit once.
Wave Drum(double weight, Random& r) {
    Wave w(Frames(0.5), 0.0f);
    Biquad skin = LowPass(300);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        w[i] = float((std::sin(2 * kPi * (55 + 40 * Decay(t, 0.03)) * t) * Decay(t, 0.18) +
                      0.4 * skin.Run(r.Signed()) * Decay(t, 0.04)) *
                     weight);
    }
    return w;
}

// A sung line: notes (start, length, semitones above the key) by many voices.
struct Note {
    double start, length, step;
};
Wave Sung(const std::vector<Note>& notes, double key, int count, Vowel vowel, Random& r) {
    const double end = notes.back().start + notes.back().length + 0.2;
    auto find = [&notes](double t) -> const Note* {
        for (const Note& n : notes)
            if (t >= n.start && t < n.start + n.length) return &n;
        return nullptr;
    };
    const Vowel closed{vowel.f1 * 0.6, vowel.f2 * 0.8};
    return Voices(
        end, count,
        [&](double t) {
            const Note* n = find(t);
            return key * std::pow(2.0, (n != nullptr ? n->step : 0) / 12.0);
        },
        closed, vowel,
        [&](double t) {
            const Note* n = find(t);
            return n == nullptr ? 0.0 : std::min(1.0, (t - n->start) / 0.05);
        },
        [&](double t) {
            const Note* n = find(t);
            if (n == nullptr) return 0.0;
            return std::min({1.0, (t - n->start) / 0.03, (n->start + n->length - t) / 0.05});
        },
        r);
}

// A reaction's shape over time: rising for attack seconds, holding, then dying away.
std::function<double(double)> Swell(double attack, double hold, double release) {
    return [=](double t) {
        if (t < attack) return std::sin(0.5 * kPi * t / attack);
        if (t < attack + hold) return 1.0;
        return Decay(t - attack - hold, release);
    };
}

std::vector<Note> Rhythm(const char* pattern, double beat, double step) {
    // Each letter is a syllable on the beat grid: its place the time, 'a' to 'h' its note.
    std::vector<Note> notes;
    for (size_t i = 0; pattern[i] != '\0'; ++i)
        if (pattern[i] != '.') notes.push_back({double(i) * beat, beat * 0.8, (pattern[i] - 'a') * step});
    return notes;
}

enum class Crowd {
    Bed,
    Cheer,
    Groan,
    Ooh,
    Boo,
    Applause,
    Chant,
    Song,
    Horns,
    Band,
    Drums,
    Stomps,
    Metal,
    Whistles,
    Tannoy,
    Murmur,
    Tension,
};

struct CrowdRecipe {
    const char* prefix;
    Crowd kind;
};

// By the start of the file name; the first that fits.
constexpr CrowdRecipe kCrowdRecipes[] = {
    {"airhorn", Crowd::Horns},    {"texair", Crowd::Horns},   {"horns", Crowd::Horns},
    {"applaus", Crowd::Applause}, {"claps", Crowd::Applause}, {"polclap", Crowd::Applause},
    {"good_c", Crowd::Applause},  {"band", Crowd::Band},      {"bcrowd", Crowd::Bed},
    {"boos", Crowd::Boo},         {"opp_pen", Crowd::Boo},    {"c_save", Crowd::Ooh},
    {"catcall", Crowd::Whistles}, {"chant", Crowd::Chant},    {"cheat", Crowd::Chant},
    {"cz_fra", Crowd::Chant},     {"england", Crowd::Chant},  {"hey", Crowd::Chant},
    {"cheer", Crowd::Cheer},      {"chering", Crowd::Cheer},  {"ocheers", Crowd::Cheer},
    {"pcheers", Crowd::Cheer},    {"penwin", Crowd::Cheer},   {"drum", Crowd::Drums},
    {"metal", Crowd::Metal},      {"miss", Crowd::Groan},     {"penmiss", Crowd::Groan},
    {"pass", Crowd::Murmur},      {"pen", Crowd::Tension},    {"realtnoy", Crowd::Tannoy},
    {"tannoy", Crowd::Tannoy},    {"sameric", Crowd::Song},   {"seamen", Crowd::Song},
    {"swinglo", Crowd::Song},     {"stomps", Crowd::Stomps},
};

Crowd CrowdKind(const std::string& file) {
    for (const CrowdRecipe& c : kCrowdRecipes)
        if (file.rfind(c.prefix, 0) == 0) return c.kind;
    return Crowd::Murmur;
}

constexpr const char* kChantPatterns[] = {"a.a.cca.",   "c.a.c.a.aaa.", "aa.c.e.c.", "e.c.e.caa.",
                                          "a.aa.a.aa.", "c.ca.c.ca.",   "aec.aec.a."};
constexpr const char* kSongPatterns[] = {"acegecage.c", "eeggecaa.e", "aacceeggc", "gecagecaa"};

// One crowd sample: its kind and length from the name, its variety from the seed. A loop gets
// fade frames more for its seam.
Wave CrowdSound(Crowd kind, double seconds, bool big, bool steady, Random& r) {
    Wave w;
    const double level = big ? 1.0 : 0.6;
    // A loop holds one level throughout; a one-shot rises and dies away.
    auto shaped = [steady](std::function<double(double)> shape) {
        return steady ? std::function<double(double)>([](double) { return 1.0; }) : shape;
    };
    switch (kind) {
        case Crowd::Bed: w = Murmur(seconds, 0.7, r); break;
        case Crowd::Murmur: {
            w = Murmur(seconds, 0.5, r);
            const auto shape = Swell(0.3, seconds * 0.3, seconds * 0.3);
            for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.4 + 0.6 * shape(double(i) / kRate));
            break;
        }
        case Crowd::Tension: {
            w = Murmur(seconds, 0.6, r);
            for (size_t i = 0; i < w.size(); ++i) w[i] *= float(0.3 + 0.7 * double(i) / double(w.size()));
            break;
        }
        case Crowd::Cheer: {
            const auto shape = shaped(Swell(0.15, seconds * 0.35, seconds * 0.25));
            const double pitch = r.Between(300, 420);
            w = Voices(
                seconds, 24, [=](double t) { return pitch * (1 + 0.15 * std::min(t / 0.3, 1.0)); }, kAh, kEh,
                [](double t) { return std::min(t / 0.4, 1.0); }, shape, r);
            Add(w, Murmur(seconds, 1.0, r), 0, 0.8);
            Add(w, Claps(seconds, 60 * level, shape, r), 0, 0.5);
            break;
        }
        case Crowd::Groan: {
            const double pitch = r.Between(260, 330);
            w = Voices(
                seconds, 20, [=](double t) { return pitch * (1 - 0.3 * std::min(t / seconds, 1.0)); }, kAh,
                kOo, [=](double t) { return std::min(t / (seconds * 0.6), 1.0); },
                Swell(0.25, 0.1, seconds * 0.35), r);
            Add(w, Murmur(seconds, 0.6, r), 0, 0.3);
            break;
        }
        case Crowd::Ooh: {
            const double pitch = r.Between(280, 340);
            w = Voices(
                seconds, 20,
                [=](double t) { return pitch * (1 + 0.25 * std::sin(kPi * std::min(t / seconds, 1.0))); },
                kOo, kOh, [=](double t) { return t / seconds; }, Swell(0.2, 0.2, seconds * 0.3), r);
            break;
        }
        case Crowd::Boo: {
            const double pitch = r.Between(120, 170);
            w = Voices(
                seconds, 26, [=](double t) { return pitch * (1 + 0.03 * std::sin(2 * kPi * 0.7 * t)); }, kOo,
                kOo, [](double) { return 0.0; }, Swell(0.3, seconds, 1), r);
            Add(w, Murmur(seconds, 0.8, r), 0, 0.2);
            break;
        }
        case Crowd::Applause: {
            w = Claps(seconds, (big ? 220 : 60), shaped(Swell(0.2, seconds * 0.5, seconds * 0.2)), r);
            break;
        }
        case Crowd::Chant: {
            const double beat = r.Between(0.2, 0.27);
            const char* pattern = kChantPatterns[r.Next() % std::size(kChantPatterns)];
            std::vector<Note> notes;
            for (double start = 0; start + std::strlen(pattern) * beat <= seconds + 0.01;
                 start += std::strlen(pattern) * beat)
                for (Note n : Rhythm(pattern, beat, 2)) notes.push_back({n.start + start, n.length, n.step});
            if (notes.empty()) notes = Rhythm(pattern, beat, 2);
            const Vowel vowel = r.Uniform() < 0.5 ? kAh : kEh;
            const double key = r.Between(180, 240);
            w = Sung(notes, key, 22, vowel, r);
            Add(w, Murmur(double(w.size()) / kRate, 0.6, r), 0, 0.25);
            break;
        }
        case Crowd::Song: {
            const double beat = r.Between(0.28, 0.36);
            const double key = r.Between(190, 230);
            const char* pattern = kSongPatterns[r.Next() % std::size(kSongPatterns)];
            w = Sung(Rhythm(pattern, beat, 1.5), key, 24, kOh, r);
            Add(w, Murmur(double(w.size()) / kRate, 0.6, r), 0, 0.2);
            break;
        }
        case Crowd::Horns: {
            const int horns = big ? 3 : 1;
            for (int h = 0; h < horns; ++h) {
                const double at = r.Between(0, seconds * 0.4);
                const double pitch = r.Between(300, 480);
                const double length = r.Between(0.8, 1.6);
                AddAt(w, Horn(length, pitch, r), at);
            }
            Add(w, Murmur(seconds, 0.7, r), 0, 0.3);
            break;
        }
        case Crowd::Band: {
            // A four-second phrase over the drum, repeated: a loop's seam falls between phrases.
            const double beat = 0.25, key = r.Between(220, 260);
            for (double t = 0; t + beat <= seconds; t += 2 * beat) AddAt(w, Drum(0.9, r), t);
            Random voices(r.Next());
            for (double t = 0; t < seconds; t += 16 * beat) {
                Random same = voices;
                AddAt(w, Sung(Rhythm("a.c.e.c.aec.e...", beat, 2), key, 4, kAh, same), t, 0.6);
            }
            w.resize(Frames(seconds), 0.0f);
            break;
        }
        case Crowd::Metal: {
            w = Ring(300, {{1, 0.4}, {2.3, 0.3}, {4.1, 0.2}, {6.6, 0.12}}, 1.2, r.Next());
            Add(w, Murmur(seconds, 0.4, r), 0, 0.2);
            break;
        }
        case Crowd::Drums: {
            for (double t = 0; t + 0.3 <= seconds; t += (int(t / 0.3) % 4 == 3 ? 0.45 : 0.3))
                AddAt(w, Drum(1, r), t);
            Add(w, Murmur(seconds, 0.5, r), 0, 0.3);
            break;
        }
        case Crowd::Stomps: {
            for (double t = 0; t + 0.4 <= seconds; t += 0.45)
                for (int p = 0; p < 12; ++p) {
                    const double jitter = 0.03 * r.Signed();
                    AddAt(w, Drum(0.3, r), t + jitter + 0.03);
                }
            Add(w, Murmur(seconds, 0.6, r), 0, 0.4);
            break;
        }
        case Crowd::Whistles: {
            w = Murmur(seconds, 0.5, r);
            for (int k = 0; k < (big ? 8 : 4); ++k) {
                const double at = r.Between(0, seconds - 0.6);
                const double low = r.Between(1200, 1800);
                Wave whistle(Frames(0.55), 0.0f);
                double phase = 0;
                for (size_t i = 0; i < whistle.size(); ++i) {
                    const double t = double(i) / kRate, glide = t < 0.2 ? t / 0.2 : 1 - (t - 0.3) / 0.25;
                    phase += 2 * kPi * low * (1 + 0.8 * std::clamp(glide, 0.0, 1.0)) / kRate;
                    whistle[i] = float(std::sin(phase) * std::min({1.0, t / 0.02, (0.55 - t) / 0.05}));
                }
                AddAt(w, whistle, at, 0.5);
            }
            break;
        }
        case Crowd::Tannoy: {
            // A chime, then a voice through the loudspeakers, echoing round the ground.
            for (auto [at, pitch] : {std::pair{0.0, 784.0}, std::pair{0.45, 659.0}}) {
                Wave chime(Frames(0.9), 0.0f);
                for (size_t i = 0; i < chime.size(); ++i) {
                    const double t = double(i) / kRate;
                    chime[i] = float((std::sin(2 * kPi * pitch * t) + 0.3 * std::sin(4 * kPi * pitch * t)) *
                                     Decay(t, 0.35));
                }
                AddAt(w, chime, at, 0.6);
            }
            const double talk = seconds - 1.2;
            Wave voice = Voices(
                talk, 1,
                [&](double t) {
                    return 140 + 30 * std::sin(2 * kPi * 0.9 * t) + 15 * std::sin(2 * kPi * 4.1 * t);
                },
                kAh, kEe, [](double t) { return 0.5 + 0.5 * std::sin(2 * kPi * 4.3 * t); },
                [](double t) { return 0.5 + 0.5 * std::fabs(std::sin(2 * kPi * 2.2 * t)); }, r);
            Biquad speaker = BandPass(1400, 0.7);
            for (float& v : voice) v = float(speaker.Run(v));
            AddAt(w, voice, 1.0, 2.5);
            const size_t echo = Frames(big ? 0.21 : 0.13);
            for (size_t i = echo; i < w.size(); ++i) w[i] += 0.45f * w[i - echo];
            break;
        }
    }
    w.resize(std::max(w.size(), Frames(seconds)), 0.0f);
    return w;
}

double CrowdLength(Crowd kind, bool loops, Random& r) {
    if (kind == Crowd::Band) return 4.0;
    if (loops) return 3.0;
    switch (kind) {
        case Crowd::Chant: return r.Between(2.5, 3.5);
        case Crowd::Song: return 3.5;
        case Crowd::Tannoy: return 3.0;
        case Crowd::Horns: return 2.2;
        case Crowd::Applause: return r.Between(2.0, 3.5);
        default: return r.Between(1.6, 2.8);
    }
}

// ---- The intro ----

// A brass chord swelling in: saw voices a little apart, brighter as they sound.
Wave Brass(double seconds, const std::vector<double>& pitches, double attack, double release) {
    Wave w(Frames(seconds), 0.0f);
    std::vector<double> phase(pitches.size() * 3, 0.0);
    double bright = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        const double level = std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / release);
        double v = 0;
        for (size_t p = 0; p < pitches.size(); ++p)
            for (int d = 0; d < 3; ++d) {
                double& ph = phase[p * 3 + size_t(d)];
                ph += pitches[p] * (1 + 0.003 * (d - 1)) / kRate;
                ph -= std::floor(ph);
                v += 2 * ph - 1;
            }
        const double cutoff = 400 + 3200 * level;
        bright += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (v - bright);
        w[i] = float(bright * level / double(pitches.size()));
    }
    return w;
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Three seconds in D: a note as each floodlight tower strikes (frames 4, 10, 16 and 22 of the
// film, 16 a second), a drum roll into the title at 1.5 s, then the fanfare over the full chord.
Wave IntroTune() {
    Random r(77);
    Wave w(Frames(3.0), 0.0f);
    const double strikes[] = {0.25, 0.625, 1.0, 1.375};
    const int steps[] = {62, 66, 69, 74};
    AddAt(w, Brass(1.5, {Midi(38), Midi(45)}, 1.0, 0.2), 0.0, 0.5); // the pad under the towers
    for (int i = 0; i < 4; ++i) {
        AddAt(w, Brass(0.45, {Midi(steps[i]), Midi(steps[i] - 12)}, 0.015, 0.3), strikes[i], 0.9);
        AddAt(w, Kick(0.7, 500 + uint32_t(i)), strikes[i], 0.5); // the lights' clunk
    }
    for (double t = 1.25; t < 1.5; t += 0.035) AddAt(w, Drum(0.25 + (t - 1.25), r), t, 0.6);
    AddAt(w, Drum(1.2, r), 1.5, 0.9);
    AddAt(w, Swish(1.3, 5000, 0.5, 0.01, 78), 1.5, 0.35); // the cymbal
    AddAt(w, Brass(1.45, {Midi(50), Midi(57), Midi(62), Midi(66), Midi(69)}, 0.05, 0.6), 1.5, 1.0);
    const std::pair<double, int> fanfare[] = {{1.5, 69}, {1.72, 74}, {1.88, 78}, {2.04, 76}, {2.2, 74}};
    for (size_t i = 0; i < std::size(fanfare); ++i) {
        const double end = i + 1 < std::size(fanfare) ? fanfare[i + 1].first : 2.95;
        AddAt(w,
              Brass(end - fanfare[i].first, {Midi(fanfare[i].second)}, 0.02,
                    i + 1 < std::size(fanfare) ? 0.03 : 0.6),
              fanfare[i].first, 0.8);
    }
    w.resize(Frames(3.0));
    Normalise(w, 0.9);
    Edges(w, 0.02);
    return w;
}

// ---- The banks ----

std::string FileOf(const std::string& name) {
    const size_t slash = name.find_last_of('\\');
    std::string file = name.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

Wave PreCrowd(int n) {
    // Packed, respectable and sparse grounds: denser and louder to thinner and quieter. A second's loop
    // each: the small arena holds the whole bank beside the menus.
    const double density = n < 6 ? 1.0 : n < 11 ? 0.55 : 0.15;
    const double gain = n < 6 ? 0.8 : n < 11 ? 0.6 : 0.4;
    Random r(2000 + uint32_t(n));
    const size_t frames = Frames(1.0), fade = Frames(0.25);
    Wave w = Murmur(double(frames + fade) / kRate, density, r);
    if (n >= 11)
        Add(w,
            Claps(
                double(frames + fade) / kRate, 3, [](double) { return 1.0; }, r),
            0, 0.6);
    Normalise(w, gain);
    return Loop(w, frames);
}

} // namespace

// The intro's tune plays alone; the match's banks share the mix.
constexpr int kIntroBank = 3;

bool GameSoundLoops(int bank, int sample) {
    if (bank == 1) return true;
    if (bank != 2) return false;
    char name[SND_FILENAME_SIZE];
    if (!BankSampleName(GameSoundBanks[bank], sample, name)) return false;
    const std::string file = FileOf(name);
    return file.find("lp") != std::string::npos || file.rfind("bcrowd", 0) == 0;
}

std::vector<GeneratedSound> MakeGameSounds() {
    std::vector<GeneratedSound> sounds;
    for (int bank = 0; bank < GAME_SOUND_BANKS; ++bank) {
        const SoundBankDesc& desc = GameSoundBanks[bank];
        for (uint32_t n = 0; n < desc.sampleCount; ++n) {
            char name[SND_FILENAME_SIZE];
            if (!BankSampleName(desc, int32_t(n), name)) continue;
            GeneratedSound s;
            s.name = name;
            s.loops = GameSoundLoops(bank, int(n));
            Wave w;
            if (bank == 0) {
                w = IngameSound(int(n));
            } else if (bank == 1) {
                w = PreCrowd(int(n));
            } else if (bank == 2) {
                const std::string file = FileOf(name);
                Random r(3000 + n);
                const Crowd kind = CrowdKind(file);
                const bool big = file.find('1') == std::string::npos || kind == Crowd::Cheer;
                const double seconds = CrowdLength(kind, s.loops, r);
                if (s.loops) {
                    const size_t frames = Frames(seconds);
                    w = CrowdSound(kind, seconds + 0.3, big, true, r);
                    Normalise(w, 0.7);
                    w = Loop(w, frames);
                } else {
                    w = CrowdSound(kind, seconds, big, false, r);
                    Normalise(w, 0.85);
                    Edges(w, 0.01);
                }
            } else {
                w = IntroTune();
            }
            // The match sums up to eight of these at once (beds, an extra, the whistle, the ball, the
            // roar and the cheer at a goal): each is made with room for the others beside it.
            if (bank != kIntroBank)
                for (float& v : w) v *= float(SOUND_MATCH_HEADROOM);
            s.samples = ToBytes(w);
            sounds.push_back(std::move(s));
        }
    }
    return sounds;
}
