#include "pipeline/capture/SPDXTools.h"

#include <objidl.h>
#include <gtest/gtest.h>

#include <vector>

#include "pipeline/framework/tests/TestDoubles.h"

using pipeline_test::TCounted;

namespace {

// A codec stand-in whose state is a byte string: Save writes it, Load reads whatever the stream holds.
class TStatefulCodec : public TCounted<IPersistStream> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IPersistStream) {
            *object = static_cast<IPersistStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override { *clsid = GUID_NULL; return S_OK; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override
    {
        ++Loads;
        State.clear();
        unsigned char byte;
        ULONG got = 0;
        while (SUCCEEDED(stream->Read(&byte, 1, &got)) && got == 1)
            State.push_back(byte);
        return LoadAnswer;
    }
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override
    {
        SavedWithClearDirty = clearDirty;
        if (FAILED(SaveAnswer))
            return SaveAnswer;
        ULONG written = 0;
        return State.empty() ? S_OK : stream->Write(State.data(), static_cast<ULONG>(State.size()), &written);
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override
    {
        size->QuadPart = State.size();
        return S_OK;
    }

    std::vector<unsigned char> State;
    HRESULT LoadAnswer = S_OK;
    HRESULT SaveAnswer = S_OK;
    BOOL SavedWithClearDirty = TRUE;
    int Loads = 0;
};

// Some object with no persistent state at all.
class TPlainObject : public TCounted<IUnknown> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
};

}  // namespace

TEST(CodecState, SavedTextLoadsIntoAFreshObjectOfTheSameClass)
{
    TStatefulCodec saved;
    saved.State = {0x00, 0x1F, 0xA0, 0xFF};
    String text = L"stale";
    ASSERT_EQ(S_OK, SaveObjectStateToHex(&saved, text));
    EXPECT_EQ(L"001FA0FF", text);
    EXPECT_FALSE(saved.SavedWithClearDirty);  // the dialog keeps the codec's own dirty flag

    TStatefulCodec restored;
    ASSERT_EQ(S_OK, LoadObjectStateFromHex(&restored, text));
    EXPECT_EQ(saved.State, restored.State);
}

TEST(CodecState, AnObjectWithoutPersistentStateIsRefusedAndLeavesNoText)
{
    TPlainObject plain;
    String text = L"stale";
    EXPECT_EQ(E_NOINTERFACE, SaveObjectStateToHex(&plain, text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(E_NOINTERFACE, LoadObjectStateFromHex(&plain, L"00"));
    EXPECT_EQ(E_POINTER, LoadObjectStateFromHex(nullptr, L"00"));
}

TEST(CodecState, AFailedSaveLeavesNoText)
{
    TStatefulCodec codec;
    codec.State = {1, 2, 3};
    codec.SaveAnswer = STG_E_MEDIUMFULL;
    String text = L"stale";
    EXPECT_EQ(STG_E_MEDIUMFULL, SaveObjectStateToHex(&codec, text));
    EXPECT_TRUE(text.empty());
}

TEST(CodecState, TextsLoadAsTheirWholeDigitPairs)
{
    const struct {
        const wchar_t* text;
        HRESULT expected;
        std::vector<unsigned char> bytes;
        int loads;
    } cases[] = {
        {L"", S_OK, {}, 1},                        // the codec decides what an empty state means
        {L"0a1B2", S_OK, {0x0A, 0x1B}, 1},         // a trailing odd digit is dropped; either case
        {L"ff", S_OK, {0xFF}, 1},
        {L"0G", E_INVALIDARG, {}, 0},              // hand-edited settings: nothing half-loaded
        {L"12 4", E_INVALIDARG, {}, 0},
    };
    for (const auto& c : cases) {
        TStatefulCodec codec;
        EXPECT_EQ(c.expected, LoadObjectStateFromHex(&codec, c.text)) << c.text;
        EXPECT_EQ(c.bytes, codec.State) << c.text;
        EXPECT_EQ(c.loads, codec.Loads) << c.text;
    }
}

TEST(CodecState, TheLoadAnswerOfTheCodecIsTheResult)
{
    TStatefulCodec codec;
    codec.LoadAnswer = E_UNEXPECTED;
    EXPECT_EQ(E_UNEXPECTED, LoadObjectStateFromHex(&codec, L"0102"));
}
