# Entry points: `make run` builds and starts the program, `make test` builds
# and runs every test. Both install what a fresh Debian 12 machine lacks.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build clean

deps:
	scripts/installa-dipendenze.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/ruotacifre

test: build
	scripts/con-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
