// Prints the cost of processBlock per sample beside a bare loop that does only the work the
// analysis needs, so the overhead of the real code (atomics, guards, the wrapper-facing shape)
// reads as one ratio.

#include "VelmoraFilter.h"
#include "CommandLine.h"

#include <chrono>
#include <cstdio>

namespace
{
struct BareResonator { float omega, damping, frequencyFactor, stiffness, position, velocity; };

// The mandated work and nothing else: level follower and low-pass every sample, 72 guarded
// fetches and two-line updates every fourth sample.
struct BareAnalysis
{
    // Each getUnchecked on this OwnedArray takes its CriticalSection, which is what makes the
    // per-resonator fetches guarded.
    juce::OwnedArray<BareResonator, juce::CriticalSection> bank;
    float x[7] {}, y[7] {}, level = 0.0f, a = 0.99540544f, r = 1.0f - 0.00035481335f, dt = 4.0f / 48000.0f;
    int counter = 0;

    BareAnalysis()
    {
        for (int i = 0; i < 72; ++i)
        {
            // omega grows by 2^(1/12) from one resonator to the next, so twelve steps double it
            // and 72 resonators span six octaves.
            const float omega = 205.47586f * std::pow (2.0f, (float) i / 12.0f);
            bank.add (new BareResonator { omega, 3.0f, 1.0f, omega * omega, 0.0f, 0.0f });
        }
    }

    void process (const float* left, const float* right, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            float s = left[i] + right[i];
            // Adds 1e-10 to every other sample, counting back from the block's last one; for n = 4
            // that is i = 3 and i = 1.
            if ((n - 1 - i) % 2 == 0)
                s = (float) ((double) s + 1e-10);

            const float m = std::abs (s);
            // When the input is above the current level, the level moves the fraction a of the gap
            // toward it; otherwise it decays by the factor r each sample.
            level = m > level ? level + (m - level) * a : level * r;

            // Moves the last seven inputs and outputs one place toward index 0, so the newest pair
            // goes into index 6.
            for (int k = 0; k < 6; ++k) { x[k] = x[k + 1]; y[k] = y[k + 1]; }
            x[6] = s / 951.31976f;
            const float f = ((6.0f * (x[5] + x[1]) + (x[6] + x[0])) + 15.0f * (x[4] + x[2])) + 20.0f * x[3];
            y[6] = (float) ((double) f - 0.0433701868 * y[0] + 0.3912245253 * y[1] - 1.5176423538 * y[2]
                            + 3.2604143488 * y[3] - 4.1367032592 * y[4] + 2.9788019659 * y[5]);

            // counter carries over between calls, so the resonators step on every fourth sample
            // across block boundaries; a 32-sample block steps them 8 times.
            if (counter == 0)
            {
                const float drive = 40.0f * y[6];
                for (int k = 0; k < 72; ++k)
                {
                    auto* nf = bank.getUnchecked (k);
                    // Position moves with the old velocity, and velocity is then updated using the
                    // new position; dt spans four samples at 48 kHz, about 83 microseconds.
                    nf->position += nf->velocity * dt;
                    nf->velocity += ((drive - (nf->damping + nf->damping) * nf->velocity) - nf->stiffness * nf->position) * dt;
                }
            }

            counter = (counter + 1) % 4;
        }
    }
};

template <typename Fn>
double nanosecondsPerSample (int blockSize, Fn&& processOneBlock)
{
    // 20 seconds at 48 kHz is 960000 samples, which is 30000 blocks of 32 or 1875 blocks of 512.
    const int totalSamples = 48000 * 20;
    const int blocks = totalSamples / blockSize;
    double best = 1e30;

    for (int run = 0; run < 5; ++run)  // the fastest of five runs, to keep other load out
    {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            processOneBlock();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        // Dividing by the samples actually processed keeps the figure per sample even when
        // blockSize does not divide totalSamples.
        best = std::min (best, elapsed.count() / (blocks * (double) blockSize));
    }

    return best;
}
}

int main (int argc, char* argv[])
{
    const char* const usage =
        "usage: velmora_processor_benchmark\n"
        "\n"
        "Prints what processBlock costs per sample of audio (48 kHz, stereo, blocks of 32 and 512\n"
        "samples) beside a bare loop that does only the work the analysis needs, and their ratio:\n"
        "the fastest of 5 runs of 20 s of audio each.\n"
        "\n"
        "  -h, --help   print this and stop\n";

    if (const auto status = commandline::check (argc, argv, "velmora_processor_benchmark", usage, 0, 0); status >= 0)
        return status;

    std::printf ("processBlock at 48 kHz, stereo: time per sample of audio, fastest of 5 runs of 20 s of audio\n");
    std::printf ("%16s %26s %26s %8s\n", "block (samples)", "processBlock (ns/sample)", "bare loop (ns/sample)", "ratio");

    for (int blockSize : { 32, 512 })
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        // The fixed seed gives the same noise for both block sizes; the buffer is filled once and
        // fed in again for every block.
        juce::Random random (1);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);

        VelmoraFilter filter;
        filter.prepareToPlay (48000.0, blockSize);
        juce::MidiBuffer midi;
        const double real = nanosecondsPerSample (blockSize, [&] { filter.processBlock (buffer, midi); });

        BareAnalysis bare;
        const double floor = nanosecondsPerSample (blockSize, [&] { bare.process (buffer.getReadPointer (0), buffer.getReadPointer (1), blockSize); });

        // The ratio says how many times longer processBlock takes than the bare loop for the same
        // audio.
        std::printf ("%16d %26.2f %26.2f %8.2f\n", blockSize, real, floor, real / floor);
    }

    return 0;
}
