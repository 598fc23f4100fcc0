# `make octave-pkg`: $(BUILD)/qel_core-$(PKG_VERSION).tar.gz, an Octave
# package (pkg install qel_core-<version>.tar.gz).  Its src/ holds the module
# sources and a Makefile that builds qel_core.mex with mkoctfile --mex; its
# inst/ the help text and fiff_tag_positions.m.
PKG_VERSION ?= 1.0.0
PKG_DATE    ?= $(shell date -u +%Y-%m-%d)
PKG_NAME    := qel_core-$(PKG_VERSION)
PKG_STAGE   := $(BUILD)/pkg/$(PKG_NAME)
PKG_TARBALL := $(BUILD)/$(PKG_NAME).tar.gz
PKG_SRC_DIRS   := gateway codec fiff image

.PHONY: octave-pkg
octave-pkg:
	rm -rf "$(PKG_STAGE)" "$(PKG_TARBALL)"
	mkdir -p "$(PKG_STAGE)/inst" $(foreach p,$(PKG_SRC_DIRS),"$(PKG_STAGE)/src/$(p)")
	for p in $(PKG_SRC_DIRS); do \
	  cp src/$$p/*.cpp "$(PKG_STAGE)/src/$$p/" || exit 1; \
	  for h in src/$$p/*.h; do [ ! -f "$$h" ] || cp "$$h" "$(PKG_STAGE)/src/$$p/"; done; \
	done
	cp packaging/octave/Makefile.src "$(PKG_STAGE)/src/Makefile"
	cp matlab/qel_core.m matlab/fiff_tag_positions.m "$(PKG_STAGE)/inst/"
	cp LICENSE "$(PKG_STAGE)/COPYING"
	cp packaging/octave/INDEX "$(PKG_STAGE)/INDEX"
	sed -e 's/@VERSION@/$(PKG_VERSION)/' -e 's/@DATE@/$(PKG_DATE)/' \
	  packaging/octave/DESCRIPTION.in > "$(PKG_STAGE)/DESCRIPTION"
	tar -C "$(BUILD)/pkg" --sort=name --owner=0 --group=0 --numeric-owner \
	  -czf "$(PKG_TARBALL)" "$(PKG_NAME)"
	@echo "built $(PKG_TARBALL): pkg install $(PKG_TARBALL) in Octave"
