#pragma once
// The settings types of the download component: verbs, code pages, the bind-flag sets and the
// numbers each of them stands for in a binding, and the proxy, range and security groups.
#include "rtl/Object.h"
#include "rtl/Set.h"
#include "rtl/String.h"

#include <cstdint>

enum class TBindVerb { Get = 0, Post = 1, Put = 2, Custom = 3 };

enum class TCodePageOption {
    Ansi = 0, OEM = 1, Mac = 2, ThreadsAnsi = 3, Symbol = 42, UTF7 = 65000, UTF8 = 65001
};

// Member i stands for the bind flag 2^i.
enum class TBindF {
    Asynchronous, AsyncStorage, NoProgressiveRendering, OfflineOperation, GetNewestVersion, NoWriteCache,
    NeedFile, PullData, IgnoreSecurityProblem, Resynchronize, AllowHyperlink, No_UI, SilentOperation,
    Pragma_No_Cache, GetClassObject, Reserved_1, Free_Threaded, DirectReadIgnoreSize, HandleAsFormsSubmit,
    GetFromCacheIfNetFail, FromUrlmon, FisrtTryCache, PreferDefaultHandler, RestrictedSitesZone
};
using TBindF_Options = TSet<TBindF>;

enum class TBindF2 {
    DisableBasicAuth, DisableAutoCookie, DisableRedirectUnlessSID, ReadDataOver4GB, Reserved_2, Reserved_11
};
using TBindF2_Options = TSet<TBindF2>;

enum class TBindInfoF { PostData, ExtraInfo };
using TBindInfoF_Options = TSet<TBindInfoF>;

enum class TBindInfoOption {
    UseBindInfoOptions, EnableUtf8, DisableUtf8, UseIE_Encoding, BindToObject, SecurityOptOut,
    IgnoreMimeTextPlain, UseBindStrCredentials, IgnoreHttp2HttpsRedirect, IgnoreSslErrOnce,
    WpcDownloadBlocked, WpcLoggingEnabled, DisableAutoRedirect, ShDocVw_Reserved, AllowConnectMessages
};
using TBindInfoOptions_Options = TSet<TBindInfoOption>;

enum TDownloadMethod { dmStream, dmFile };
enum TFileExistsOption { feOverWrite, feSkip, feRename };
enum TState { sBusy, sReady, sStopped };

// The sum of the members' values; 0 for the empty set.
std::uint32_t BindFMask(const TBindF_Options& options);
std::uint32_t BindF2Mask(const TBindF2_Options& options);
std::uint32_t BindInfoFMask(const TBindInfoF_Options& options);
std::uint32_t BindInfoOptionsMask(const TBindInfoOptions_Options& options);
// The set whose mask is `mask` (bits without a member are dropped).
TBindF_Options BindFFromMask(std::uint32_t mask);

class TProxySettings : public TPersistent {
public:
    bool AutoLoadProxy = false;
    int Port = 80;
    String Server;
};

// A ranged request (file downloads only): bytes RangeBegin to RangeEnd, 0 meaning "to the end".
class TRange : public TPersistent {
public:
    int RangeBegin = 0;
    int RangeEnd = 0;
};

class TSecurity : public TPersistent {
public:
    bool InheritHandle = false;
    String Descriptor;
};
