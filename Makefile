# Entry points: `make run` builds and starts the program, `make test` builds
# and runs every test. Both install what a fresh Debian 12 machine lacks.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-sanitizer verifica-numerali sessione-lunga bench clean

deps:
	scripts/installa-dipendenze.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Everything again with AddressSanitizer and UndefinedBehaviorSanitizer.
build-sanitizer: deps
	cmake -S . -B $(BUILD)-sanitizer -DCMAKE_BUILD_TYPE=Debug -DRUOTACIFRE_SANITIZE=ON
	cmake --build $(BUILD)-sanitizer -j $(JOBS)

run: build
	$(BUILD)/src/ruotacifre

test: build build-sanitizer
	scripts/con-xvfb.sh sh -c '\
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) && \
	  ctest --test-dir $(BUILD)-sanitizer --output-on-failure -j $(JOBS)'

# One long randomized session: make sessione-lunga SEME=42 AZIONI=1000000
SEME ?= $(shell date +%s)
AZIONI ?= 200000
sessione-lunga: build
	RUOTACIFRE_SEME=$(SEME) RUOTACIFRE_AZIONI=$(AZIONI) QT_QPA_PLATFORM=offscreen \
	  $(BUILD)/tests/tst_sessioni_casuali

# Every number in every base, written and read back (takes a while).
verifica-numerali: deps
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-release -j $(JOBS) --target verifica_numerali
	$(BUILD)-release/strumenti/verifica_numerali

# Benchmarks against references measured in the same run (BENCHMARKS.md).
bench: deps
	bench/esegui.sh

clean:
	rm -rf $(BUILD) $(BUILD)-sanitizer $(BUILD)-release
