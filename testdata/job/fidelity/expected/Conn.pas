unit Conn;

interface

uses
  SysUtils, Classes, DB, DBTables, VRX, MemDS, VRXError, DBAccess;

type
  TdmConn = class(TDataModule)
    dbMain: TVRXConnection;
    Transaction: TVRXTransaction;
    Item: TVRXQuery;
  private
    class function Connect(Alias: string): TVRXConnection;
  end;

var
  dmConn: TdmConn;

implementation

{$R *.dfm}

class function TdmConn.Connect(Alias: string): TVRXConnection;
var
  Db: TVRXConnection;
begin
  Result := nil; { Don't open a TVRXTable here }
end;

end.
