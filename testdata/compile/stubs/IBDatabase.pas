{ The part of InterBase Express's IBDatabase unit the compile check's
  fixtures use. }
unit IBDatabase;

{$mode delphi}

interface

uses
  Classes, DB;

type
  TIBTransaction = class;

  TIBDatabase = class(TCustomConnection)
  private
    FDatabaseName: string;
    FParams: TStrings;
    FDefaultTransaction: TIBTransaction;
  published
    property DatabaseName: string read FDatabaseName write FDatabaseName;
    property Params: TStrings read FParams write FParams;
    property DefaultTransaction: TIBTransaction read FDefaultTransaction write FDefaultTransaction;
  end;

  TIBTransaction = class(TComponent)
  private
    FActive: Boolean;
    FDefaultDatabase: TIBDatabase;
    FParams: TStrings;
  published
    property Active: Boolean read FActive write FActive;
    property DefaultDatabase: TIBDatabase read FDefaultDatabase write FDefaultDatabase;
    property Params: TStrings read FParams write FParams;
  end;

implementation

end.
