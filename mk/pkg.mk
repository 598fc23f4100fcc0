# `make octave-pkg`: $(BUILD)/qel_core-$(PKG_VERSION).tar.gz, an Octave
# package (pkg install qel_core-<version>.tar.gz).  Its src/ holds the module
# sources of src/sources.txt with their headers, sources.txt and
# exact_flags.txt, src/oct/ (the readers' qel_oct_read.oct), and a Makefile
# that reads both and builds qel_core.mex with mkoctfile --mex and
# qel_oct_read.oct; its inst/ every matlab/*.m (matlab/private/ as
# inst/private/), listed in an INDEX written from them.
PKG_VERSION ?= 1.0.0
PKG_DATE    ?= $(shell date -u +%Y-%m-%d)
PKG_NAME    := qel_core-$(PKG_VERSION)
PKG_STAGE   := $(BUILD)/pkg/$(PKG_NAME)
PKG_TARBALL := $(BUILD)/$(PKG_NAME).tar.gz

# The .m files are found when the recipe runs, so whatever matlab/ holds then
# is packaged.  src/host is the built-in host of the tests: not packaged.
.PHONY: octave-pkg
octave-pkg:
	rm -rf "$(PKG_STAGE)" "$(PKG_TARBALL)"
	mkdir -p "$(PKG_STAGE)/inst" "$(PKG_STAGE)/src"
	for f in $$(cat src/sources.txt); do \
	  mkdir -p "$(PKG_STAGE)/src/$$(dirname $$f)" && cp "src/$$f" "$(PKG_STAGE)/src/$$f" || exit 1; \
	done
	cd src && find . -name '*.h' ! -path './host/*' | while read -r h; do \
	  mkdir -p "$(abspath $(PKG_STAGE))/src/$$(dirname $$h)" && cp "$$h" "$(abspath $(PKG_STAGE))/src/$$h" || exit 1; \
	done
	cp src/sources.txt src/exact_flags.txt "$(PKG_STAGE)/src/"
	mkdir -p "$(PKG_STAGE)/src/encode" && cp src/encode/*.cpp "$(PKG_STAGE)/src/encode/"
	mkdir -p "$(PKG_STAGE)/src/oct" && cp src/oct/*.cc src/oct/*.cpp "$(PKG_STAGE)/src/oct/"
	cp packaging/octave/Makefile.src "$(PKG_STAGE)/src/Makefile"
	cp matlab/*.m "$(PKG_STAGE)/inst/"
	if ls matlab/private/*.m > /dev/null 2>&1; then \
	  mkdir -p "$(PKG_STAGE)/inst/private" && cp matlab/private/*.m "$(PKG_STAGE)/inst/private/"; \
	fi
	sh tools/octave_index.sh matlab/*.m > "$(PKG_STAGE)/INDEX"
	cp LICENSE "$(PKG_STAGE)/COPYING"
	sed -e 's/@VERSION@/$(PKG_VERSION)/' -e 's/@DATE@/$(PKG_DATE)/' \
	  packaging/octave/DESCRIPTION.in > "$(PKG_STAGE)/DESCRIPTION"
	tar -C "$(BUILD)/pkg" --sort=name --owner=0 --group=0 --numeric-owner \
	  -czf "$(PKG_TARBALL)" "$(PKG_NAME)"
	@echo "built $(PKG_TARBALL): pkg install $(PKG_TARBALL) in Octave"
