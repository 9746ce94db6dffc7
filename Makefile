# Entry points: `make run` builds and starts the program, `make test` builds
# and runs every test. Both install what a fresh Debian 12 machine lacks, and
# so does every other target for the tools it calls.
BUILD ?= build
JOBS ?= $(shell nproc)
INSTALLA = scripts/installa-dipendenze.sh
# A private X server with a window manager (scripts/con-xvfb.sh), and the
# tools that find and close a window on it.
STRUMENTI_X = xvfb xauth openbox x11-utils xdotool wmctrl

.PHONY: run test deps deps-prove configura configura-programma build build-sanitizer \
	verifica-numerali sessione-lunga bench clean deb dist install prova-deb schermate \
	formato controlla-formato hooks

# What building and running need (debian/control's lists); deps-prove adds
# what the tests use.
deps:
	$(INSTALLA)

deps-prove:
	$(INSTALLA) --prove

# The configurations are the presets of CMakePresets.json, which IDEs read too.
# build/ holds the program alone (nothing that only the tests use is needed)
# or the program with its tests; each target configures it for what it needs.
configura-programma: deps
	cmake --preset default -B $(BUILD) -DBUILD_TESTING=OFF

configura: deps-prove
	cmake --preset default -B $(BUILD) -DBUILD_TESTING=ON

build: configura
	cmake --build $(BUILD) -j $(JOBS)

# Everything again with AddressSanitizer and UndefinedBehaviorSanitizer.
build-sanitizer: deps-prove
	cmake --preset sanitizer -B $(BUILD)-sanitizer
	cmake --build $(BUILD)-sanitizer -j $(JOBS)

# Only what the program needs: the tests are built by `make test`.
run: configura-programma
	cmake --build $(BUILD) -j $(JOBS) --target ruotacifre
	$(BUILD)/src/ruotacifre

test: deps-prove controlla-formato build build-sanitizer
	@# Each X suite starts an X server of its own (scripts/con-xvfb.sh).
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitizer --output-on-failure -j $(JOBS)
	@# In CI (root, a machine of its own) the package is also installed and tried.
	@if [ -n "$${CI:-}" ] && [ "$$(id -u)" -eq 0 ]; then $(MAKE) --no-print-directory prova-deb; fi

# The Debian package, $(BUILD)-deb/ruotacifre_VERSION_ARCH.deb, built by
# dpkg-buildpackage from debian/ as a distribution builds it, from a copy of
# this tree: hardened and reproducible (scripts/pacchetto-deb.sh).
deb: deps
	$(INSTALLA) build-essential debhelper
	scripts/pacchetto-deb.sh $(BUILD)-deb $(JOBS)

# The source release from the commit: upstream's $(BUILD)/ruotacifre-VERSION.tar.xz,
# without debian/, and the packaging's $(BUILD)/ruotacifre-debian-VERSION-REVISION.tar.xz.
dist:
	$(INSTALLA) --solo git xz-utils
	scripts/rilascio.sh $(BUILD)

# Installs the program, its launcher, icons and AppStream file under PREFIX.
PREFIX ?= /usr/local
install: configura-programma
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# Installs the package on this system with apt-get, starts the installed
# program on Xvfb, then removes the package: it changes the system.
prova-deb: deb
	$(INSTALLA) --solo man-db $(STRUMENTI_X)
	scripts/prova-deb.sh "$$(ls -t $(BUILD)-deb/ruotacifre_*.deb | head -n 1)"

# The window's pictures in docs/ at scale factors 1, 1.5 and 2.
schermate: build
	for f in 1 1.5 2; do \
	  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$$f $(BUILD)/tests/finestra/tst_scala \
	    --schermata docs/finestra-scala$$(echo $$f | tr . _).png || exit 1; \
	done

# One long randomized session: make sessione-lunga SEME=42 AZIONI=1000000
# (a million actions take the better part of an hour: Qt Test's watchdog,
# five minutes by default, is given a day).
SEME ?= $(shell date +%s)
AZIONI ?= 200000
sessione-lunga: build
	RUOTACIFRE_SEME=$(SEME) RUOTACIFRE_AZIONI=$(AZIONI) QT_QPA_PLATFORM=offscreen \
	  QTEST_FUNCTION_TIMEOUT=86400000 $(BUILD)/tests/finestra/tst_sessioni_casuali

# Every number in every base, written and read back (takes a while).
verifica-numerali: deps
	cmake --preset release -B $(BUILD)-release
	cmake --build $(BUILD)-release -j $(JOBS) --target verifica_numerali
	$(BUILD)-release/strumenti/verifica_numerali

# Benchmarks against references measured in the same run (BENCHMARKS.md).
bench: deps
	$(INSTALLA) libxcb1-dev libbenchmark-dev valgrind $(STRUMENTI_X)
	bench/esegui.sh

# The C++ files of the tree, in the one format .clang-format describes, by
# Debian 12's clang-format, which these two targets alone install.
CLANG_FORMAT ?= clang-format-14
CLANG_FORMAT_PACCHETTO = clang-format-14
SORGENTI_CXX = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || \
	find src tests bench strumenti packaging -name '*.cpp' -o -name '*.h')

formato:
	$(INSTALLA) --solo $(CLANG_FORMAT_PACCHETTO)
	$(CLANG_FORMAT) -i $(SORGENTI_CXX)

# Fails, showing the differences, when a file is not in that format.
controlla-formato:
	@$(INSTALLA) --solo $(CLANG_FORMAT_PACCHETTO)
	@scripts/controlla-formato.sh $(CLANG_FORMAT) $(SORGENTI_CXX)

# A pre-commit hook in this clone that runs the format check on what is
# being committed.
hooks:
	install -D -m 755 scripts/pre-commit.sh "$$(git rev-parse --git-path hooks)/pre-commit"

clean:
	rm -rf $(BUILD) $(BUILD)-sanitizer $(BUILD)-release $(BUILD)-bench $(BUILD)-deb
