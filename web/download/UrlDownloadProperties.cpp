// The published properties of the download component, as the form binder and the translators
// walk them.
#include "web/download/UrlDownloadProperties.h"

#include "toolkit/objects/PropertyRegistry.h"

namespace {

using C = TCustomUrlDownload;

void PublishCustomUrlDownload(TPublisher<C>& p)
{
    RegisterEnum<TBindVerb>(L"TBindVerb", {L"Get", L"Post", L"Put", L"Custom"});
    RegisterEnum<TDownloadMethod>(L"TDownloadMethod", {L"dmStream", L"dmFile"});
    RegisterEnum<TFileExistsOption>(L"TFileExistsOption", {L"feOverWrite", L"feSkip", L"feRename"});
    RegisterEnum<TBindF>(L"TBindF",
                         {L"Asynchronous", L"AsyncStorage", L"NoProgressiveRendering", L"OfflineOperation",
                          L"GetNewestVersion", L"NoWriteCache", L"NeedFile", L"PullData", L"IgnoreSecurityProblem",
                          L"Resynchronize", L"AllowHyperlink", L"No_UI", L"SilentOperation", L"Pragma_No_Cache",
                          L"GetClassObject", L"Reserved_1", L"Free_Threaded", L"DirectReadIgnoreSize",
                          L"HandleAsFormsSubmit", L"GetFromCacheIfNetFail", L"FromUrlmon", L"FisrtTryCache",
                          L"PreferDefaultHandler", L"RestrictedSitesZone"});
    RegisterEnum<TBindF2>(L"TBindF2", {L"DisableBasicAuth", L"DisableAutoCookie", L"DisableRedirectUnlessSID",
                                       L"ReadDataOver4GB", L"Reserved_2", L"Reserved_11"});
    RegisterEnum<TBindInfoF>(L"TBindInfoF", {L"PostData", L"ExtraInfo"});
    RegisterEnum<TBindInfoOption>(
        L"TBindInfoOption",
        {L"UseBindInfoOptions", L"EnableUtf8", L"DisableUtf8", L"UseIE_Encoding", L"BindToObject", L"SecurityOptOut",
         L"IgnoreMimeTextPlain", L"UseBindStrCredentials", L"IgnoreHttp2HttpsRedirect", L"IgnoreSslErrOnce",
         L"WpcDownloadBlocked", L"WpcLoggingEnabled", L"DisableAutoRedirect", L"ShDocVw_Reserved",
         L"AllowConnectMessages"});

    p.Property(L"About", L"string", &C::About, &C::SetAbout)
        .Property(L"AdditionalHeader", L"TStrings", &C::AdditionalHeader, &C::SetAdditionalHeader)
        .Property(L"BindF", L"TBindF_Options", &C::BindF, &C::SetBindF)
        .Property(L"BindF2", L"TBindF2_Options", &C::BindF2, &C::SetBindF2)
        .Property(L"BindInfoF", L"TBindInfoF_Options", &C::BindInfoF, &C::SetBindInfoF)
        .Property(L"BindInfoOptions", L"TBindInfoOptions_Options", &C::BindInfoOptions, &C::SetBindInfoOptions)
        .Property(L"BindVerb", L"TBindVerb", &C::BindVerb, &C::SetBindVerb)
        .Property(L"CustomVerb", L"string", &C::CustomVerb, &C::SetCustomVerb)
        .Property(L"DefaultProtocol", L"string", &C::DefaultProtocol, &C::SetDefaultProtocol)
        .Property(L"DefaultUrlFileName", L"string", &C::DefaultUrlFileName, &C::SetDefaultUrlFileName)
        .Property(L"DownloadFolder", L"string", &C::DownloadFolder, &C::SetDownloadFolder)
        .Property(L"DownloadMethod", L"TDownloadMethod", &C::DownloadMethod, &C::SetDownloadMethod)
        .Property(L"ExtraInfo", L"string", &C::ExtraInfo, &C::SetExtraInfo)
        .Property(L"FileExistsOption", L"TFileExistsOption", &C::FileExistsOption, &C::SetFileExistsOption)
        .Property(L"FileName", L"string", &C::FileName, &C::SetFileName)
        .Property(L"OpenDownloadFolder", L"Boolean", &C::OpenDownloadFolder, &C::SetOpenDownloadFolder)
        .Property(L"Password", L"string", &C::Password, &C::SetPassword)
        .Property(L"ProxySettings", L"TProxySettings", &C::ProxySettings, nullptr)
        .Property(L"PutFileName", L"string", &C::PutFileName, &C::SetPutFileName)
        .Property(L"Range", L"TRange", &C::Range, nullptr)
        .Property(L"Security", L"TSecurity", &C::Security, nullptr)
        .Property(L"TimeOut", L"Integer", &C::TimeOut, &C::SetTimeOut)
        .Property(L"TotalTimeOut", L"Integer", &C::TotalTimeOut, &C::SetTotalTimeOut)
        .Property(L"MaxReplySize", L"Int64", &C::MaxReplySize, &C::SetMaxReplySize)
        .Property(L"Url", L"string", &C::Url, &C::SetUrl)
        .Property(L"UserAgent", L"string", &C::UserAgent, &C::SetUserAgent)
        .Property(L"UserName", L"string", &C::UserName, &C::SetUserName)
        .Property(L"UseSystemDownloadFolder", L"Boolean", &C::UseSystemDownloadFolder, &C::SetUseSystemDownloadFolder)
        .Property(L"ValidateUrl", L"Boolean", &C::ValidateUrl, &C::SetValidateUrl)
        .Property(L"OnStateChange", L"TStateChangeEvent", &C::OnStateChange, &C::OnStateChange)
        .Property(L"OnError", L"TErrorEvent", &C::OnError, &C::OnError)
        .Property(L"OnConnect", L"TOnConnectEvent", &C::OnConnect, &C::OnConnect)
        .Property(L"OnBeforeDownload", L"TOnBeforeDownloadEvent", &C::OnBeforeDownload, &C::OnBeforeDownload)
        .Property(L"OnStartBinding", L"TOnStartBindingEvent", &C::OnStartBinding, &C::OnStartBinding)
        .Property(L"OnBeginningTransaction", L"TBeginningTransactionEvent", &C::OnBeginningTransaction,
                  &C::OnBeginningTransaction)
        .Property(L"OnResponse", L"TOnResponseEvent", &C::OnResponse, &C::OnResponse)
        .Property(L"OnRedirect", L"TRedirect", &C::OnRedirect, &C::OnRedirect)
        .Property(L"OnProgress", L"TOnProgressEvent", &C::OnProgress, &C::OnProgress)
        .Property(L"OnDataAvailableInfo", L"TOnDataAvailableInfoEvent", &C::OnDataAvailableInfo, &C::OnDataAvailableInfo)
        .Property(L"OnDataAvailable", L"TOnDataAvailableEvent", &C::OnDataAvailable, &C::OnDataAvailable)
        .Property(L"OnGetBindInfo", L"TOnGetBindInfoEvent", &C::OnGetBindInfo, &C::OnGetBindInfo)
        .Property(L"OnGetBindInfoEx", L"TOnGetBindInfoExEvent", &C::OnGetBindInfoEx, &C::OnGetBindInfoEx)
        .Property(L"OnGetBindResults", L"TOnGetBindResultsEvent", &C::OnGetBindResults, &C::OnGetBindResults)
        .Property(L"OnStopBinding", L"TOnStopBindingEvent", &C::OnStopBinding, &C::OnStopBinding)
        .Property(L"OnStreamComplete", L"TOnStreamCompleteEvent", &C::OnStreamComplete, &C::OnStreamComplete)
        .Property(L"OnTerminate", L"TTerminateEvent", &C::OnTerminate, &C::OnTerminate)
        .Property(L"OnComplete", L"TOnCompleteEvent", &C::OnComplete, &C::OnComplete)
        .Property(L"OnFileExists", L"TFileExistsEvent", &C::OnFileExists, &C::OnFileExists)
        .Property(L"OnResume", L"TOnResumeEvent", &C::OnResume, &C::OnResume)
        .Property(L"OnAuthenticate", L"TAuthenticateEvent", &C::OnAuthenticate, &C::OnAuthenticate)
        .Property(L"OnAuthenticateEx", L"TAuthenticateExEvent", &C::OnAuthenticateEx, &C::OnAuthenticateEx)
        .Property(L"OnGetWindow", L"TOnGetWindowEvent", &C::OnGetWindow, &C::OnGetWindow)
        .Property(L"OnQueryInterface", L"TOnQueryInterfaceEvent", &C::OnQueryInterface, &C::OnQueryInterface)
        .Property(L"OnQueryService", L"TOnQueryServiceEvent", &C::OnQueryService, &C::OnQueryService)
        .Property(L"OnPutProperty", L"TOnPutPropertyEvent", &C::OnPutProperty, &C::OnPutProperty)
        .Property(L"OnSecurityProblem", L"TOnSecurityProblemEvent", &C::OnSecurityProblem, &C::OnSecurityProblem)
        .Property(L"OnCodeInstallProblem", L"TOnCodeInstallProblemEvent", &C::OnCodeInstallProblem,
                  &C::OnCodeInstallProblem)
        .Property(L"OnGetRootSecurityId", L"TOnGetRootSecurityIdEvent", &C::OnGetRootSecurityId,
                  &C::OnGetRootSecurityId)
        .Property(L"OnGetSerializedClientCertContext", L"TOnGetClientCertEvent", &C::OnGetSerializedClientCertContext,
                  &C::OnGetSerializedClientCertContext);
}

void PublishUrlDownload(TPublisher<TUrlDownload>&) {}

}  // namespace

void PublishUrlDownloadProperties(TCustomUrlDownload*)
{
    PublishProperties<TCustomUrlDownload, TComponent>(&PublishCustomUrlDownload);
}

void PublishUrlDownloadProperties(TUrlDownload*)
{
    PublishProperties<TUrlDownload, TCustomUrlDownload>(&PublishUrlDownload);
}
