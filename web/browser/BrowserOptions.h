#pragma once
// The browser host's option sets and the masks the control reads from them, and the key and menu
// rules the host applies to the control's questions: portable, so they are tested natively.
#include "rtl/Set.h"
#include "rtl/String.h"

#include <cstdint>
#include <iterator>
#include <vector>

enum TDownloadControlOption {
    DownloadImages, DownloadVideos, DownloadBGSounds, DontExecuteScripts, DontExecuteJava, DontExecuteActiveX,
    DontDownloadActiveX, DownloadButDontDisplay, DontDownloadFrame, CheckPageResynchronize, DownloadAndIgnoreCache,
    DontDownloadBehaviors, SuppressedMetaCharset, DisableUrlIfEncodingUTF8, EnableUrlIfEncodingUTF8,
    ForceOfflineMode, DontPerformClientPull, DownloadInSilentMode, WorkOffline,
};
using TDownloadControlOptions = TSet<TDownloadControlOption>;

enum TUserInterfaceOption {
    DisableTextSelect, DisableHelpMenu, DontUse3DBorders, DontUseScrollBars, DisableScriptInactive, OpenNewWindow,
    DisableOffscreen, FlatScrollbars, DivBlockDefault, ActivateClientHitOnly, OverrideBehaviourFactory,
    CodePageLinkedFonts, UrlEncodingDisableUTF8, UrlEncodingEnableUTF8, EnablesFormsAutoComplete,
    EnableInplaceNavigation, ImeEnableReconversion, EnableThemes, DisableThemes, NoPics, No3DOuterBorder,
    DisableEditNsFixup, LocalMachineAccessCheck, DisableUntrustedProtocol, HostNavigates, EnableRedirectNotification,
    UseWindowlessSelectControl, UseWindowedSelectControl, ForceUserActivationOnActiveXJava,
};
using TUserInterfaceOptions = TSet<TUserInterfaceOption>;

enum TDragDropHandlingType { ddtMS, ddtMy, ddtCustom, ddtNo };
enum TIEPopupMenu {
    rcmDefault, rcmImage, rcmControl, rcmTable, rcmSelText, rcmAnchor, rcmUnKnown, rcmImageArt, rcmImgDynSrc,
    rcmDebug, rcmAll,
};
using TIEPopupMenus = TSet<TIEPopupMenu>;
enum TScriptErrorAction { eaContinue, eaCancel, eaAskUser };

// The masks the control reads: bit values of the option sets.
std::uint32_t DownloadControlMask(const TDownloadControlOptions& options);
std::uint32_t UserInterfaceMask(const TUserInterfaceOptions& options);
// Whether the context menu of kind `menuKind` is switched off by `disabled`.
bool IsPopupMenuDisabled(const TIEPopupMenus& disabled, std::uint32_t menuKind);
// A key-down message (256) pressed with Ctrl alone (no Shift, no Alt) whose virtual-key code, read
// as a character, occurs in `masked`.
bool IsMaskedCtrlKey(unsigned message, unsigned virtualKey, bool ctrl, bool shift, bool alt, const String& masked);

// The browser engine's feature switches; a member's position is the platform's feature number.
enum TInternetFeatureList {
    ObjectCaching, ZoneElevation, MimeHandling, MimeSniffing, WindowRestrictions, WebocPopupManagement, Behaviors,
    DisableMkProtocol, LocalMachineLockDown, Securityband, RestrictActivexInstall, ValidateNavigateUrl,
    RestrictFileDownload, AddonManagement, ProtocolLockdown, HttpUsernamePasswordDisable, SafeBindToObject,
    UncSavedFileCheck, GetUrlDomFilePathUnencoded, TabbedBrowsing, Sslux, DisableNavigationSounds,
    DisableLegacyCompression, ForceAddrAndStatus, XmlHttp, DisableTelnetProtocol, Feeds, BlockInputPrompts,
    EntryCount,
};
using TInternetFeatures = TSet<TInternetFeatureList>;
constexpr int kInternetFeatureCount = static_cast<int>(EntryCount) + 1;

// The features whose switch differs between two sets, by feature number: only these are set, so
// that switching one feature leaves the engine's others (its security features among them) alone.
std::vector<TInternetFeatureList> ChangedFeatures(const TInternetFeatures& before, const TInternetFeatures& after);
