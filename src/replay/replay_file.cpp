// The replay file's bytes. All numbers are little-endian:
//   "QRPL", format (u16), file length (u32), game version (16 bytes), level hash (u64),
//   seed (u32), push meter (i8), paddle y (u16), [format 2 only: the set's name length (u8) and
//   its bytes], [formats 3 and 4, formats 1 and 2 of an assisted game, only: game speed % (u8),
//   extra lives (u8)],
//   frame stream length (u32), the frame stream,
//   score (u32), stage (u16), lives (i8), frames (u32), state hash (u64), checksum (u32, FNV-1a
//   of every byte before it).
// The frame stream: a byte below 0x80 repeats the previous frame's input that byte + 1 times;
// 0x80 + a mask starts a new frame, followed by the fields the mask names (1 mouse y as the
// change from the previous frame, 2 buttons, 4 mickeys x, 8 mickeys y), each a zigzag varint.
// Fields not named keep the previous frame's value; before the first frame all are 0.
#include "replay/replay_file.h"

#include <cstring>
#include <utility>

namespace {

// Turns a Replay into the bytes of a replay file and back. encode_replay packs the frames into a
// stream of their own first, since its length is stored ahead of it, then writes header, stream,
// result and checksum through a Writer. decode_replay takes the same fields in the same order
// through a Reader, after checking magic, format, length and checksum. The two sides must change
// together: a field added, moved or resized in one breaks the other.
constexpr unsigned char MAGIC[4] = {'Q', 'R', 'P', 'L'};
// The fixed part of the header, 45 bytes with a 16-byte version, the last 4 being the frame
// stream's length. The optional set name and assists aren't in it; both encoder and decoder add
// them to their own header size.
constexpr size_t HEADER_BYTES = 4 + 2 + 4 + REPLAY_VERSION_BYTES + 8 + 4 + 1 + 2 + 4;
constexpr size_t RESULT_BYTES = 4 + 2 + 1 + 4 + 8;
constexpr size_t CHECKSUM_BYTES = 4;
constexpr size_t ASSIST_BYTES = 2;
constexpr size_t FORMAT_AT = 4;
constexpr size_t LENGTH_AT = 6;

constexpr unsigned char NEW_FRAME = 0x80;
constexpr int MOST_REPEATS = 0x80;
constexpr unsigned char FIELD_MOUSE_Y = 1, FIELD_MOUSE_B = 2, FIELD_MICKEY_X = 4, FIELD_MICKEY_Y = 8;
constexpr unsigned char ALL_FIELDS = 0x0F;
constexpr int MOST_VARINT_BYTES = 5;  // 32 bits, 7 per byte

// The xor must come before the multiply, as FNV-1a has it, and the product wraps at 32 bits. Any
// change here makes existing files fail their checksum.
uint32_t fnv1a32(const unsigned char* bytes, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; i++) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// Puts the sign in the lowest bit so that small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. Shifting as unsigned keeps negative values well defined.
uint32_t zigzag(int32_t value) {
    return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value < 0 ? -1 : 0);
}
// Undoes zigzag: an odd value flips all bits of the halved number, so 5 gives 2 with its bits
// flipped, which is -3.
int32_t unzigzag(uint32_t value) {
    return static_cast<int32_t>((value >> 1) ^ (0u - (value & 1)));
}

// Appends little-endian numbers and varints.
struct Writer {
    std::vector<unsigned char>& bytes;
    void number(uint64_t value, int size) {
        for (int i = 0; i < size; i++) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void raw(const void* data, size_t size) {
        const unsigned char* from = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) bytes.push_back(from[i]);
    }
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
    // 0x02.
    void varint(uint32_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<unsigned char>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
};

// Reads within [at, end); any read past the end marks the reader failed and gives 0.
struct Reader {
    const unsigned char* at;
    const unsigned char* end;
    // Stays set once a read fails, so a caller may read several numbers and test it once
    // afterwards.
    bool failed;
    uint64_t number(int size) {
        // Compares what is left before touching any byte; a failed read leaves `at` where it was.
        if (end - at < size) {
            failed = true;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < size; i++) value |= uint64_t{at[i]} << (8 * i);
        at += size;
        return value;
    }
    uint32_t varint() {
        uint32_t value = 0;
        for (int i = 0; i < MOST_VARINT_BYTES; i++) {
            if (at == end) break;
            unsigned char b = *at++;
            value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return value;
        }
        // Reached when the bytes run out in mid-number, or when the fifth byte still asks for
        // another.
        failed = true;
        return 0;
    }
};

bool same_input(const FrameInput& a, const FrameInput& b) {
    return a.mouse_y == b.mouse_y && a.mouse_b == b.mouse_b && a.mickey_x == b.mickey_x &&
           a.mickey_y == b.mickey_y;
}

// Three frames of all zeros followed by mouse y 100 give 0x02, then 0x81 0xC8 0x01: a run of
// three, then a new frame naming mouse y with the change 100 as zigzag 200.
void encode_frames(const std::vector<FrameInput>& frames, Writer& out) {
    FrameInput last{};
    size_t i = 0;
    while (i < frames.size()) {
        const FrameInput& frame = frames[i];
        if (same_input(frame, last)) {
            // `frame` itself is the first of the run. A run stops at 128 because its byte must
            // stay below 0x80; 300 equal frames are written as runs of 128, 128 and 44.
            int run = 1;
            while (run < MOST_REPEATS && i + run < frames.size() && same_input(frames[i + run], last)) run++;
            out.bytes.push_back(static_cast<unsigned char>(run - 1));
            i += run;
            continue;
        }
        // At least one bit is set here, since a frame equal to `last` was taken as a run above.
        unsigned char mask = (frame.mouse_y != last.mouse_y ? FIELD_MOUSE_Y : 0) |
                             (frame.mouse_b != last.mouse_b ? FIELD_MOUSE_B : 0) |
                             (frame.mickey_x != last.mickey_x ? FIELD_MICKEY_X : 0) |
                             (frame.mickey_y != last.mickey_y ? FIELD_MICKEY_Y : 0);
        out.bytes.push_back(NEW_FRAME | mask);
        // Only mouse y is stored as a change; the others are stored whole. The subtraction is
        // unsigned so that it wraps instead of overflowing, and the decoder's addition wraps back.
        // The order of these four fields is the order decode_frames reads them in.
        if (mask & FIELD_MOUSE_Y)
            out.varint(zigzag(static_cast<int32_t>(static_cast<uint32_t>(frame.mouse_y) -
                                                   static_cast<uint32_t>(last.mouse_y))));
        if (mask & FIELD_MOUSE_B) out.varint(zigzag(frame.mouse_b));
        if (mask & FIELD_MICKEY_X) out.varint(zigzag(frame.mickey_x));
        if (mask & FIELD_MICKEY_Y) out.varint(zigzag(frame.mickey_y));
        last = frame;
        i++;
    }
}

// `in` is a copy, so reading here doesn't move the caller's reader. `expected` sizes the
// reservation, so the caller must have bounded it first.
bool decode_frames(Reader in, uint32_t expected, std::vector<FrameInput>& frames) {
    frames.clear();
    frames.reserve(expected);
    FrameInput last{};
    while (in.at < in.end) {
        unsigned char op = *in.at++;
        if (op < NEW_FRAME) {
            // Tested before the insert, so a run can't grow the list past the promised count.
            if (frames.size() + op + 1 > expected) return false;
            frames.insert(frames.end(), op + 1, last);
            continue;
        }
        // Refuses bits 0x10 to 0x40, which name no field; their data couldn't be skipped.
        if (op & ~(NEW_FRAME | ALL_FIELDS)) return false;
        if (frames.size() + 1 > expected) return false;
        if (op & FIELD_MOUSE_Y)
            last.mouse_y = static_cast<int32_t>(static_cast<uint32_t>(last.mouse_y) +
                                                static_cast<uint32_t>(unzigzag(in.varint())));
        if (op & FIELD_MOUSE_B) last.mouse_b = unzigzag(in.varint());
        if (op & FIELD_MICKEY_X) last.mickey_x = unzigzag(in.varint());
        if (op & FIELD_MICKEY_Y) last.mickey_y = unzigzag(in.varint());
        // One test covers all four fields, before a half-read frame can be kept.
        if (in.failed) return false;
        frames.push_back(last);
    }
    return frames.size() == expected;
}

// An empty file may come as a null pointer, which memcmp must never be given.
bool begins_as_magic(const unsigned char* bytes, size_t size) {
    // An empty file, like one holding only the first bytes of the magic, passes here so that
    // decode_replay calls it cut short and not a foreign file.
    if (size == 0) return true;
    return std::memcmp(bytes, MAGIC, size < sizeof MAGIC ? size : sizeof MAGIC) == 0;
}

}  // namespace

const char* replay_problem_text(ReplayProblem problem) {
    switch (problem) {
        case REPLAY_OK: return "ok";
        case REPLAY_UNREADABLE: return "cannot be read";
        case REPLAY_NOT_A_REPLAY: return "not a Quelb replay";
        case REPLAY_OTHER_FORMAT: return "a replay of another format version";
        case REPLAY_TRUNCATED: return "the replay is cut short";
        case REPLAY_DAMAGED: return "the replay is damaged";
        case REPLAY_OTHER_LEVELS: return "recorded on another level set";
    }
    return "unknown problem";
}

std::vector<unsigned char> encode_replay(const Replay& replay) {
    std::vector<unsigned char> stream;
    Writer frames{stream};
    encode_frames(replay.frames, frames);

    std::vector<unsigned char> bytes;
    // Stops one short of the array, so an unterminated name can't be read past its end. Length 0
    // means no set name and selects a format without that field.
    const size_t name_length = strnlen(replay.set_name, REPLAY_SET_NAME_BYTES - 1);
    const bool assisted = any_assist(replay.assists);
    const size_t header = HEADER_BYTES + (name_length ? 1 + name_length : 0) + (assisted ? ASSIST_BYTES : 0);
    bytes.reserve(header + stream.size() + RESULT_BYTES + CHECKSUM_BYTES);
    Writer out{bytes};
    out.raw(MAGIC, sizeof MAGIC);
    // The game's own stages keep the first format, byte for byte as before.
    if (assisted)
        out.number(name_length ? REPLAY_FORMAT_ASSISTED_WITH_SET : REPLAY_FORMAT_ASSISTED, 2);
    else
        out.number(name_length ? REPLAY_FORMAT_WITH_SET : REPLAY_FORMAT, 2);
    // Counts the whole file, checksum included; decode_replay compares it with the size it is
    // given.
    out.number(header + stream.size() + RESULT_BYTES + CHECKSUM_BYTES, 4);
    out.raw(replay.game_version, REPLAY_VERSION_BYTES);
    out.number(replay.level_hash, 8);
    out.number(replay.seed, 4);
    out.number(static_cast<uint8_t>(replay.push_meter), 1);
    out.number(replay.paddle_y, 2);
    if (name_length) {
        out.number(name_length, 1);
        out.raw(replay.set_name, name_length);
    }
    if (assisted) {
        out.number(replay.assists.speed_percent, 1);
        out.number(replay.assists.extra_lives, 1);
    }
    out.number(stream.size(), 4);
    out.raw(stream.data(), stream.size());
    out.number(replay.result.score, 4);
    out.number(replay.result.stage, 2);
    out.number(static_cast<uint8_t>(replay.result.lives), 1);
    // The count comes from the frames themselves, not from result.frames, so it agrees with the
    // stream just written.
    out.number(replay.frames.size(), 4);
    out.number(replay.result.state_hash, 8);
    // The checksum goes last, because it covers every byte written so far.
    out.number(fnv1a32(bytes.data(), bytes.size()), 4);
    return bytes;
}

// `out` is assigned only on success; after any problem it is as the caller left it. The format is
// judged before length and checksum, so a file of an unknown format is reported as such.
ReplayProblem decode_replay(const unsigned char* bytes, size_t size, Replay& out) {
    if (!begins_as_magic(bytes, size)) return REPLAY_NOT_A_REPLAY;
    if (size < FORMAT_AT + 2) return REPLAY_TRUNCATED;
    Reader in{bytes + FORMAT_AT, bytes + size, false};
    const uint64_t stored_format = in.number(2);
    const bool assisted = stored_format == REPLAY_FORMAT_ASSISTED || stored_format == REPLAY_FORMAT_ASSISTED_WITH_SET;
    // Folds an assisted format onto its plain counterpart, 3 to 1 and 4 to 2, so that the set name
    // is handled in one place below.
    const uint64_t format = assisted ? stored_format - (REPLAY_FORMAT_ASSISTED - REPLAY_FORMAT) : stored_format;
    if (format != REPLAY_FORMAT && format != REPLAY_FORMAT_WITH_SET) return REPLAY_OTHER_FORMAT;
    uint64_t length = in.number(4);
    if (in.failed) return REPLAY_TRUNCATED;
    if (length < HEADER_BYTES + RESULT_BYTES + CHECKSUM_BYTES || length > MOST_REPLAY_BYTES)
        return REPLAY_DAMAGED;
    // Fewer bytes than the stored length means a cut file; extra bytes after it count as damage.
    if (size < length) return REPLAY_TRUNCATED;
    if (size > length) return REPLAY_DAMAGED;
    const size_t checked = size - CHECKSUM_BYTES;
    Reader sum{bytes + checked, bytes + size, false};
    if (sum.number(4) != fnv1a32(bytes, checked)) return REPLAY_DAMAGED;

    Replay replay;
    in.at = bytes + LENGTH_AT + 4;
    std::memcpy(replay.game_version, in.at, REPLAY_VERSION_BYTES);
    replay.game_version[REPLAY_VERSION_BYTES - 1] = 0;
    in.at += REPLAY_VERSION_BYTES;
    replay.level_hash = in.number(8);
    replay.seed = static_cast<uint32_t>(in.number(4));
    replay.push_meter = static_cast<int8_t>(in.number(1));
    replay.paddle_y = static_cast<uint16_t>(in.number(2));
    size_t header = HEADER_BYTES;
    std::memset(replay.set_name, 0, sizeof replay.set_name);
    if (format == REPLAY_FORMAT_WITH_SET) {
        const size_t name_length = static_cast<size_t>(in.number(1));
        // The length is checked against the bytes left before the copy; a zero length is refused
        // because the encoder uses the other format for that.
        if (in.failed || name_length == 0 || static_cast<size_t>(in.end - in.at) < name_length)
            return REPLAY_DAMAGED;
        std::memcpy(replay.set_name, in.at, name_length);
        if (std::memchr(replay.set_name, 0, name_length) || std::memchr(replay.set_name, '/', name_length))
            return REPLAY_DAMAGED;  // a file name, never a path
        in.at += name_length;
        header += 1 + name_length;
    }
    if (assisted) {
        replay.assists.speed_percent = static_cast<uint8_t>(in.number(1));
        replay.assists.extra_lives = static_cast<uint8_t>(in.number(1));
        // Assisted formats are written only when some assist is on, so one with none on counts as
        // damage.
        if (in.failed || !valid_assists(replay.assists) || !any_assist(replay.assists)) return REPLAY_DAMAGED;
        header += ASSIST_BYTES;
    }
    // The earlier length test knew only the fixed header. With the name and assists added, this
    // keeps the subtraction below from wrapping under zero.
    if (length < header + RESULT_BYTES + CHECKSUM_BYTES) return REPLAY_DAMAGED;
    uint64_t stream_bytes = in.number(4);
    if (stream_bytes != length - header - RESULT_BYTES - CHECKSUM_BYTES) return REPLAY_DAMAGED;
    // This reader ends where the stream ends, so a damaged stream can't run on into the result.
    Reader frames{in.at, in.at + stream_bytes, false};
    in.at += stream_bytes;
    replay.result.score = static_cast<uint32_t>(in.number(4));
    replay.result.stage = static_cast<uint16_t>(in.number(2));
    replay.result.lives = static_cast<int8_t>(in.number(1));
    replay.result.frames = static_cast<uint32_t>(in.number(4));
    replay.result.state_hash = in.number(8);
    // One stream byte yields at most 128 frames, so a 10-byte stream can't hold more than 1280.
    // Checking this first keeps a false count from reserving a huge list in decode_frames.
    if (replay.result.frames > MOST_REPLAY_FRAMES ||
        replay.result.frames > stream_bytes * MOST_REPEATS)
        return REPLAY_DAMAGED;
    if (!decode_frames(frames, replay.result.frames, replay.frames)) return REPLAY_DAMAGED;
    out = std::move(replay);
    return REPLAY_OK;
}
