unit Customers;

interface

uses
  SysUtils, Classes, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TdmCustomers = class(TDataModule)
    dbMain: TVRXConnection;
    Transaction: TVRXTransaction;
    qryCustomers: TVRXQuery;
    procedure DataModuleCreate(Sender: TObject);
  end;

var
  dmCustomers: TdmCustomers;

implementation

{$R *.dfm}

procedure TdmCustomers.DataModuleCreate(Sender: TObject);
begin
  dbMain.Open;
  qryCustomers.Open;
end;

end.
