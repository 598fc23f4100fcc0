#!/usr/bin/python3
"""Seed inputs for fuzz_qel_core, one per command per FIFF file.

    make_seeds.py OUTDIR [FILE.fif ...]    seeds from a small built-in FIFF file
                                           and from every file given
    make_seeds.py --sample OUT.fif         write only the built-in FIFF file

Each seed is one call framed the way fuzz_qel_core.cpp decodes its input:
code selector, nlhs, nrhs, byte-argument class, three numeric lists, the
volume shape, then the bytes of B.  The lists carry the file's real tag
positions, so the fuzzer starts from calls that decode real tags.
"""
import hashlib
import os
import struct
import sys

# Index of each code in kCodes of fuzz_qel_core.cpp.
CODE_INDEX = {0: 0, 0.01: 2, 0.02: 4, 0.03: 6, 0.04: 8, 0.05: 10, 0.06: 12, 0.5: 13}
CODE_INDEX.update({k: 14 + (k - 1) + (1 if k > 1 else 0) for k in range(1, 24)})
CODE_INDEX[1] = 14
MAX_LIST = 31       # the shape byte holds at most 31 values
MAX_B = 64 * 1024   # seeds stay small; positions may still point past the cut
# (fuzz.mk's -max_len is 64 KiB: only the 10001-tag file is cut further)


def value(x):
    """One value: small integers inline, others as int32 or raw double."""
    if isinstance(x, int) and 0 <= x < 236:
        return bytes([20 + x])
    if isinstance(x, int) and -2**31 <= x < 2**31:
        return b'\x00' + struct.pack('>i', x)
    return b'\x01' + struct.pack('<d', float(x))


def numlist(values, shape=0):
    values = list(values)[:MAX_LIST]
    return bytes([len(values) | (shape << 5)]) + b''.join(value(v) for v in values)


def frame(code, B, lists=(), nlhs=1, nrhs=6, bmode=0, volume=(0, 0, 0, 2, 0)):
    lists = list(lists) + [numlist([])] * (3 - len(lists))
    head = bytes([CODE_INDEX[code], nlhs, nrhs, bmode])
    h, w, c, ndims, mode = volume
    return head + b''.join(lists) + bytes([h, w, c, ndims - 2, mode]) + bytes(B)


# ---- a small FIFF file with one tag of every form the commands read -------

def tag(kind, typ, data, nxt=0):
    return struct.pack('>iiii', kind, typ, len(data), nxt) + data


def ch_info(scan, kind, coil, cal, rng):
    loc = struct.pack('>12f', *[0.01 * i for i in range(12)])
    name = b'MEG %04d' % scan
    return struct.pack('>iiiff', scan, scan, kind, rng, cal) + struct.pack('>i', coil) + loc + \
        struct.pack('>ii', 112, 0) + name.ljust(16, b'\0')


def sample_fiff():
    out = bytearray()
    out += tag(100, 31, struct.pack('>iiiii', 1, 2, 3, 4, 5))                   # file id
    out += tag(101, 31, b'\0' * 20)                                              # block id
    for i, (kind, coil) in enumerate([(1, 3012), (1, 3022), (1, 3024), (2, 1), (3, 0)]):
        out += tag(203, 30, ch_info(i + 1, kind, coil, 1e-13, 1.0))              # channel info
    out += tag(300, 16, struct.pack('>ff', 0.5, 2.0) + struct.pack('>6h', 1, -1, 32767, -32768, 7, 0))
    out += tag(300, 16, struct.pack('>ff', -1.0, 0.25) + struct.pack('>6h', 3, 2, 1, 0, -1, -2))
    out += tag(300, 2, struct.pack('>8h', *range(-4, 4)))                       # raw short
    out += tag(300, 3, struct.pack('>4i', -1, 0, 2**31 - 1, -2**31))           # raw long
    out += tag(300, 4, struct.pack('>4f', 1.5, -0.0, float('inf'), float('nan')))  # raw float
    out += tag(213, 33, struct.pack('>ii3f', 3, 4, 0.1, -0.2, 0.3))             # dig point
    out += tag(222, 35, struct.pack('>ii', 4, 5) + struct.pack('>24f', *[i / 8 for i in range(24)]))
    out += tag(1310, 4, struct.pack('>5f', 1, 2, 3, 4, 5))                      # dipole wave
    out += tag(302, 0x40000004, struct.pack('>6f', 1, 2, 3, 4, 5, 6) + struct.pack('>iii', 3, 2, 2))
    out += tag(302, 0x40000003, struct.pack('>4i', 1, -2, 3, -4) + struct.pack('>iii', 2, 2, 2))
    out += tag(206, 10, b'kind and name\0')                                      # a string
    out += tag(108, 0, b'', nxt=-1)                                             # end of file
    return bytes(out)


# ---- seeds ------------------------------------------------------------------

def walk(B):
    """(position, kind, type, size) of every tag, following the sizes."""
    tags, pos = [], 0
    while pos + 16 <= len(B):
        kind, typ, size, _ = struct.unpack_from('>iiii', B, pos)
        tags.append((pos, kind, typ, size))
        if size < 0:
            break
        pos += 16 + size
    return tags


def cut_for(B, positions):
    """B up to the end of the listed tags, at most MAX_B bytes."""
    end = 0
    for p in positions:
        if p + 16 <= len(B):
            end = max(end, p + 16 + max(0, struct.unpack_from('>i', B, p + 8)[0]))
    return B[:min(len(B), max(end, 16), MAX_B)]


def seeds_for(B):
    tags = walk(B)
    by_kind = {}
    for t in tags:
        by_kind.setdefault(t[1], []).append(t)
    ch = [t for t in tags if t[1] == 203 and t[3] >= 88]
    evk = [t for t in tags if t[1] == 300 and t[2] == 16]
    raw = {2: [], 3: [], 4: []}
    for t in tags:
        if t[1] == 300 and t[2] in raw:
            raw[t[2]].append(t)
    mats = [t for t in tags if t[2] & 0x40000000 and t[3] >= 12]
    pos = lambda ts: [t[0] for t in ts][:MAX_LIST]
    out = []
    head = B[:MAX_B]
    out.append(frame(1, head, nrhs=2))
    out.append(frame(7, head, [numlist([len(head)])], nlhs=4, nrhs=3))
    out.append(frame(7, head, [numlist([len(B)])], nlhs=4, nrhs=3))
    for code in (2, 3, 4, 5):
        for t in tags[:3] + raw[2][:1] + raw[3][:1]:
            data = B[t[0] + 16:t[0] + 16 + max(0, t[3])][:4096]
            w = 2 if code == 5 else 4
            out.append(frame(code, data, [numlist([len(data) // w])], nrhs=3))
        out.append(frame(code, head[:64], nrhs=2))
    for t in ch[:2]:
        out.append(frame(6, B[t[0] + 16:t[0] + 16 + t[3]], nlhs=8, nrhs=2))
    if ch:
        out.append(frame(8, cut_for(B, pos(ch)), [numlist(pos(ch))], nlhs=8, nrhs=3))
        kc = []
        for t in ch[:15]:
            kind, = struct.unpack_from('>i', B, t[0] + 16 + 8)
            coil, = struct.unpack_from('>i', B, t[0] + 16 + 20)
            kc += [kind, coil]
        # KindCoil is the argument in B's place: a 2-row double matrix.
        out.append(frame(9, struct.pack('<%dd' % len(kc), *kc), nrhs=2, bmode=9 | 32))
    if evk:
        p = pos(evk)
        out.append(frame(10, cut_for(B, p), [numlist(p), numlist([1.0] * len(p))], nrhs=4))
    for code, typ in ((11, 2), (12, 3), (13, 4), (19, 2), (17, 3), (16, 3), (18, 4)):
        p = pos(raw[typ])
        if p:
            out.append(frame(code, cut_for(B, p), [numlist(p)], nrhs=3))
    for code, kind in ((14, 1310), (15, 213)):
        p = pos(by_kind.get(kind, []))
        if p:
            out.append(frame(code, cut_for(B, p), [numlist(p)], nrhs=3))
    for t in mats[:2]:
        out.append(frame(20, cut_for(B, [t[0]]), [numlist([t[0]])], nrhs=3))
    for t in by_kind.get(222, [])[:1]:
        out.append(frame(21, cut_for(B, [t[0]]), [numlist([t[0]])], nlhs=2, nrhs=3))
    for t in tags[:1] + by_kind.get(206, [])[:1]:
        out.append(frame(22, cut_for(B, [t[0]]), [numlist([t[0]])], nrhs=3))
    return out


def fixed_seeds():
    """Calls that need no FIFF file: banner, self-tests, the volume blend."""
    out = [frame(1, b'', nrhs=0, nlhs=0)]
    out.append(frame(0, struct.pack('<d', 1.5), nrhs=2, bmode=9))
    out.append(frame(0.01, struct.pack('<d', -2.0), nrhs=2, bmode=9))
    for code in (0.01, 0.02, 0.03, 0.04, 0.05, 0.06):
        out.append(frame(code, struct.pack('<f', 1.25) + b'\x01\x02\x03\x04', nrhs=2))
    out.append(frame(0.5, b'', nrhs=1))
    # 10001 empty tags: one more than the tag list holds.
    full = bytes(16 * 10001)
    out.append(frame(7, full, [numlist([len(full)])], nlhs=4, nrhs=3))
    pix = bytes(range(0, 256, 3))
    for h, w, c, nd in ((2, 3, 3, 3), (1, 1, 4, 3), (3, 2, 3, 4), (2, 2, 0, 2)):
        lists = [numlist([0.5]), numlist([0.75]), numlist([10, 20, 30])]
        for mode in (0, 1, 2):
            out.append(frame(23, pix, lists, nrhs=6, volume=(h, w, c, nd, mode)))
    return out


def main(argv):
    if len(argv) == 3 and argv[1] == '--sample':
        with open(argv[2], 'wb') as f:
            f.write(sample_fiff())
        return 0
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    seeds = fixed_seeds() + seeds_for(sample_fiff())
    for name in argv[2:]:
        with open(name, 'rb') as f:
            seeds += seeds_for(f.read())
    for s in seeds:
        name = hashlib.sha1(s).hexdigest()[:16]
        with open(os.path.join(outdir, name), 'wb') as f:
            f.write(s)
    print('%d seeds in %s' % (len(seeds), outdir))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
