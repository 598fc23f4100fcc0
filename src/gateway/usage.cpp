// The no-argument call: the banner it returns and the usage text it prints.
#include <cstring>

#include "gateway/handlers.h"

namespace {

// Each line carries its own newline, because print_usage joins them with no separator. Their total
// length has to stay below kBannerCapacity, so that at least one zero byte of the buffer remains
// as the terminator.
const char *const kBannerLines[] = {
    "A program for Neuromagnetometer, VectorView \n",
    "Fast decoding of FIFF tags into MATLAB and Octave arrays, by the qel_core developers \n",
    "First released on Feb 5th, 2010 \n",
};

// Printed one line per mexPrintf call; the typos of the original text are
// kept, since callers and their documentation quote it.
const char *const kUsageLines[] = {
    "USAGE\n",
    " <1 test\n",
    "  1.x Check FIFF\n",
    "   L=qel_core(1,fiff.B);\n",
    "     1:Yes, 0:No\n",
    "  2.x Swap UINT32 big->little endian\n",
    "   L=qel_core(2,fiff.B(n:end),N);\n",
    "     n:offset, N:number of UINT32\n",
    "  3.x Swap INT32 big->little endian\n",
    "   L=qel_core(3,fiff.B(n:end),N);\n",
    "     n:offset, N:number of INT32\n",
    "  4.x Swap SINGLE big->little endian\n",
    "   L=qel_core(4,fiff.B(n:end),N);\n",
    "     n:offset, N:number of SINGLE\n",
    "  5.x Swap INT16 big->little endian\n",
    "   L=qel_core(5,fiff.B(n:end),N);\n",
    "     n:offset, N:number of INT16\n",
    "  6.x Channel Information\n",
    "   [ScanNo,LogNo,kind,cal,coil,pos,unit,name]\n",
    "    =qel_core(6,fiff.B(n:end));\n",
    "  7.x FIFF list\n",
    "   [kind,type,size,next]=qel_core(7,fiff.B,length(fiff.B));\n",
    "  8.x all channel Information\n",
    "   [ScanNo,LogNo,kind,cal,coil.pos,unit,name]\n",
    "    =qel_core(8,fiff.B,List);\n",
    "  9.x unit scale of all channels\n",
    "   scale=qel_core(9,fiff.KindCoil);\n",
    " 10.x evoked data (short);\n",
    "   ave=qel_core(10,fiff.B,List,CalXRnge);\n",
    " 11.x raw_data (short);\n",
    "   raw=qel_core(11,fiff.B,List);\n",
    " 12.x raw_data (long);\n",
    "   raw=qel_core(12,fiff.B,List);\n",
    " 13.x raw_data (float);\n",
    "   raw=qel_core(13,fiff.B,List);\n",
    " 14.x dipole waves \n",
    "   dipole=qel_core(14,fiff.B,List);\n",
    " 15.x digitized points \n",
    "   pts=qel_core(15,fiff.B, List);\n",
    " 16.x big endian uint32->double\n",
    "   L=qel_core(16,fiff.B,L);\n",
    " 17.x big endian int32->double\n",
    "   L=qel_core(17,fiff.B,L);\n",
    " 18.x big endian float->double\n",
    "   L=qel_core(18,fiff.B,L);\n",
    " 19.x big endian short->double\n",
    "   L=qel_core(19,fiff.B,L);\n",
    " 20.x big endian float/int32 matrix->double\n",
    "   L=qel_core(20,fiff.B,L(1,1);\n",
    " 21.x conversion matrix\n",
    "  [tag,matrices]=qel_core(21,fiff.B,L(1,1);\n",
    " 22.x int8 not string\n",
    "  L=qel_core(22,fiff.B,L(1,1);\n",
    " 23.x adding 3D unit8 arrays\n",
    "  cdata=qel_core(23,cdata1,cdata2,coef1,coef2,color);\n",
    "  color 0:black, 1:white\n",
};

// Adjacent string literals merge silently in C++, so a comma lost from the table would still
// compile and print two lines in one call. The count would then drop to 55 and stop the build
// here. Adding or removing a line means changing this number too.
static_assert(sizeof kUsageLines / sizeof kUsageLines[0] == 56, "the usage text has 56 lines");

}  // namespace

// The banner is built by appending at a running offset: the three lines start at 0, 45 and 131 and
// end at 164. No terminator is written, so the buffer must arrive zero-filled; the caller gets it
// from calloc and afterwards reads it as a C string.
void print_usage(char *banner) {
    size_t at = 0;
    for (const char *line : kBannerLines) {
        size_t n = std::strlen(line);
        std::memcpy(banner + at, line, n);  // 45 + 86 + 33 bytes: fits the 255
        at += n;
    }
    // Each line is itself the format string, so a literal percent sign added to the table would
    // have to be doubled.
    for (const char *line : kUsageLines) mexPrintf(line);
}
