# The 32-bit Windows module qel_core.mexw32, cross-built with MinGW-w64, and
# its test under Wine: `make mexw32`, `make test-mexw32`.

MEXW32_DIR  ?= $(BUILD)/mexw32
W32_CXX     ?= i686-w64-mingw32-g++-win32
W32_DLLTOOL ?= i686-w64-mingw32-dlltool
W32_OBJDUMP ?= i686-w64-mingw32-objdump
WINE        ?= wine

# SSE2 doubles rather than x87 80-bit temporaries, so results are bit-exact
# (MinGW's GCC already realigns the stack where it needs more than the 4
# bytes a 32-bit Windows host promises: -mstackrealign is its default).  The
# printf-format check is off: GCC checks MinGW formats against msvcrt's
# printf, while the C++ runtime formats with MinGW's C99 printf (%zu, %lld),
# which the test checks.  The bit-exactness flags and the module's sources
# are those of every build: src/exact_flags.txt, src/sources.txt.
W32_EXACT_FLAGS := $(shell cat src/exact_flags.txt)
W32_CXXFLAGS ?= -std=c++17 -O2 -Wall -Wextra -Werror -Wno-format $(W32_EXACT_FLAGS) \
                -msse2 -mfpmath=sse -MMD -MP
W32_LDFLAGS  ?= -static-libgcc -static-libstdc++

W32_MODULE_SRC := $(addprefix src/,$(shell cat src/sources.txt))
W32_MODULE_OBJ := $(patsubst src/%.cpp,$(MEXW32_DIR)/obj/%.o,$(W32_MODULE_SRC))
W32_MODULE     := $(MEXW32_DIR)/qel_core.mexw32
W32_DRIVER     := $(MEXW32_DIR)/mexw32_driver.exe
W32_HOST_DLLS  := $(MEXW32_DIR)/libmx.dll $(MEXW32_DIR)/libmex.dll

.PHONY: mexw32 test-mexw32
TEST_STEPS += test-mexw32

mexw32: $(W32_MODULE)
	@echo "built $(W32_MODULE): copy it and matlab/qel_core.m onto the MATLAB path"

$(MEXW32_DIR)/obj/%.o: src/%.cpp mk/mexw32.mk src/exact_flags.txt
	@mkdir -p $(dir $@)
	$(W32_CXX) $(W32_CXXFLAGS) -Isrc -Isrc/host -c $< -o $@

# Import libraries from our own .def files: the module links against exactly
# the operations listed there.
$(MEXW32_DIR)/implib/%.a: win32/%.def
	@mkdir -p $(dir $@)
	$(W32_DLLTOOL) -d $< -l $@

$(W32_MODULE): $(W32_MODULE_OBJ) src/sources.txt win32/qel_core.def $(MEXW32_DIR)/implib/libmx.a $(MEXW32_DIR)/implib/libmex.a
	$(W32_CXX) -shared $(W32_LDFLAGS) -o $@ $(W32_MODULE_OBJ) win32/qel_core.def \
	  $(MEXW32_DIR)/implib/libmx.a $(MEXW32_DIR)/implib/libmex.a

# The test host.  libmx.dll exports everything the driver uses of the
# built-in host (its C++ test interface included); libmex.dll exports the
# three operations of win32/libmex.def.
$(MEXW32_DIR)/host/%.o: win32/%.cpp mk/mexw32.mk
	@mkdir -p $(dir $@)
	$(W32_CXX) $(W32_CXXFLAGS) -Iwin32 -Isrc/host -Itests/unit -c $< -o $@

$(MEXW32_DIR)/libmx.dll: $(MEXW32_DIR)/host/host_mx.o mk/mexw32.mk
	$(W32_CXX) -shared $(W32_LDFLAGS) -o $@ $< -Wl,--export-all-symbols -Wl,--exclude-libs,ALL \
	  -Wl,--out-implib,$(MEXW32_DIR)/implib/libmx_host.a

$(MEXW32_DIR)/libmex.dll: $(MEXW32_DIR)/host/host_mex.o win32/libmex.def $(MEXW32_DIR)/libmx.dll
	$(W32_CXX) -shared $(W32_LDFLAGS) -o $@ $< win32/libmex.def $(MEXW32_DIR)/implib/libmx_host.a

$(W32_DRIVER): $(MEXW32_DIR)/host/mexw32_driver.o $(MEXW32_DIR)/libmx.dll
	$(W32_CXX) $(W32_LDFLAGS) -o $@ $< $(MEXW32_DIR)/implib/libmx_host.a

-include $(W32_MODULE_OBJ:.o=.d) $(MEXW32_DIR)/host/host_mx.d $(MEXW32_DIR)/host/host_mex.d \
         $(MEXW32_DIR)/host/mexw32_driver.d

# Skipped (and passing) where the cross compiler or Wine is missing; CI
# installs both (tools/deps.d/wine.sh).
test-mexw32:
	@if ! command -v $(W32_CXX) >/dev/null 2>&1 || ! command -v $(WINE) >/dev/null 2>&1; then \
	  sh tools/test_step.sh skip test-mexw32 "$(W32_CXX) or $(WINE) not installed; make deps installs them"; \
	else \
	  $(MAKE) --no-print-directory $(W32_MODULE) $(W32_HOST_DLLS) $(W32_DRIVER) && \
	  W32_OBJDUMP=$(W32_OBJDUMP) sh win32/check_module.sh $(W32_MODULE) && \
	  WINE=$(WINE) sh win32/run_wine.sh $(W32_DRIVER); \
	fi
