#include "peer_programs.h"

#include <gtest/gtest.h>

#include <cstdio>

PeerRun RunPeer(const std::string& command) {
    PeerRun peer;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return peer;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) peer.out.append(buffer, n);
    peer.status = ::pclose(pipe);
    return peer;
}

std::string PillowTextsOf(const std::string& path) {
    const PeerRun peer = RunPeer(
        "/usr/bin/python3 -c 'import json,sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.load()\n"
        "for k, v in sorted(im.text.items()): print(k + \"=\" + json.dumps(str(v), "
        "ensure_ascii=False))' '" +
        path + "' 2>&1");
    EXPECT_EQ(peer.status, 0) << peer.out;
    return peer.out;
}

std::string PngcheckPasses(const std::string& path) {
    const PeerRun peer = RunPeer("pngcheck -t '" + path + "' 2>&1");
    EXPECT_EQ(peer.status, 0) << peer.out;
    EXPECT_EQ(peer.out.find("ERROR"), std::string::npos) << peer.out;
    return peer.out;
}
